#pragma once
// The wheel and the small wheel shuffle their weapon lists the same way: Fisher-Yates over
// the engine's shared generator (the draws are presentation, not outcome).
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace WeaponShuffle {

template <class T>
void Shuffle(std::vector<T>& list) {
  std::size_t n = list.size();
  while (n > 1) {
    const auto k = static_cast<std::size_t>(Random::Shared().NextInt(0, static_cast<int32_t>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

}  // namespace WeaponShuffle
