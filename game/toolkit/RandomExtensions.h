#pragma once
// Small draws over a generator: a fair coin, ranges, list picks.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace Toolkit {

class RandomExtensions {
 public:
  static bool Bool(Random& generator) { return generator.NextDouble() >= 0.5; }

  // Inclusive between a and b, given in either order; a == b answers a without drawing.
  static int MinMax(Random& generator, int a, int b) {
    if (a == b) return a;
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    return static_cast<int>(lo + generator.NextInt() % (hi - lo + 1));
  }

  // In [min, max); always consumes one double.
  static float MinMax(Random& generator, float min, float max) {
    return static_cast<float>(static_cast<double>(min) +
                              (static_cast<double>(max) - static_cast<double>(min)) * generator.NextDouble());
  }

  // [Limit: count >= 1]
  static int ListIndex(Random& generator, int count) { return MinMax(generator, 0, count - 1); }
  template <class T>
  static int ListIndex(Random& generator, const std::vector<T>& list) {
    return ListIndex(generator, static_cast<int>(list.size()));
  }
  template <class T>
  static const T& ListElem(Random& generator, const std::vector<T>& list) {
    return list[static_cast<std::size_t>(ListIndex(generator, list))];
  }

  static std::vector<uint8_t> Save(const Random& generator) { return generator.Save(); }
  // A generator that continues where the saved one stood; a fresh clock-seeded one when the
  // bytes are not a saved state.
  static Random Restore(const std::vector<uint8_t>& bytes) {
    Random r = Random::FromClock();
    r.Restore(bytes);
    return r;
  }
};

}  // namespace Toolkit
