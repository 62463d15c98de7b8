#pragma once
// Integer sums and products that stop at the type's limits instead of wrapping: counts
// read from a saved file or a device clock can sit anywhere in their range.
#include <limits>
#include <type_traits>

namespace Toolkit {

template <class I>
requires std::is_integral_v<I> && std::is_signed_v<I>
constexpr I SaturatingAdd(I a, I b) {
  I out{};
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

template <class I>
requires std::is_integral_v<I> && std::is_signed_v<I>
constexpr I SaturatingSub(I a, I b) {
  I out{};
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

template <class I>
requires std::is_integral_v<I> && std::is_signed_v<I>
constexpr I SaturatingMul(I a, I b) {
  I out{};
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) != (b < 0) ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
}

}  // namespace Toolkit
