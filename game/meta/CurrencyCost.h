#pragma once
// A price in currency. Item prices are 64-bit, wider than SavedDataTU's 32-bit
// constructors, so the count is set directly rather than narrowed.
#include <cstdint>

#include "game/meta/SavedDataTU.h"

inline SavedDataTU CurrencyCost(int64_t count) {
  SavedDataTU cost(SavedDataTUType::CURRENCY, 0);
  cost.count = count;
  return cost;
}
