#pragma once
// Weighted pools set by designers: each entry wins for as many draws as its weight, the
// first positive entry also wins a draw of 0, and non-positive weights never win.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

template <class T>
struct RandomPoolElement {
  T element{};
  int weight = 1;

  static void Reflect(Reflector<RandomPoolElement<T>>& r) {
    r.Field("element", &RandomPoolElement<T>::element).Field("weight", &RandomPoolElement<T>::weight);
  }
};

class RandomPoolUtils {
 public:
  // Sum of every weight, non-positive ones included.
  template <class T>
  static int64_t getPoolMaxValue(const std::vector<RandomPoolElement<T>>& pool) {
    int64_t sum = 0;
    for (const auto& e : pool) sum += e.weight;
    return sum;
  }

  // Always consumes exactly one draw; the empty value when nothing can win.
  template <class T>
  static T DrawElementFromPool(Random& generator, const std::vector<RandomPoolElement<T>>& pool) {
    const int64_t total = getPoolMaxValue(pool);
    const int64_t r = generator.NextInt(0, static_cast<int32_t>(total + 1));
    int64_t running = 0;
    for (const auto& e : pool) {
      if (e.weight <= 0) continue;
      running += e.weight;
      if (running >= r) return e.element;
    }
    return T{};
  }
};

// A saved generator's bytes, for designer data that wants to replay a sequence.
struct RandomState {
  std::vector<uint8_t> State;
};

}  // namespace Toolkit
