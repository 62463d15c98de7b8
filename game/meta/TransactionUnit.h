#pragma once
// An amount of a typed resource. No arithmetic of its own: amounts are combined only by
// the inventory.
#include <cstdint>
#include <utility>

namespace Toolkit {

template <class TType>
struct TransactionUnit {
  TType type{};
  int64_t count = 0;

  TransactionUnit() = default;
  TransactionUnit(TType type_, int64_t count_) : type(std::move(type_)), count(count_) {}
};

}  // namespace Toolkit
