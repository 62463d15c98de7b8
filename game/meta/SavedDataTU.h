#pragma once
// An amount of one of the game's resources; costs and rewards are carried as these.
// Counts are given as 32-bit integers and widened, sign kept.
#include <cstdint>
#include <string>

#include "game/meta/SavedDataTUType.h"
#include "game/meta/TransactionUnit.h"

struct SavedDataTU : Toolkit::TransactionUnit<SavedDataTUType> {
  SavedDataTU() = default;
  SavedDataTU(SavedDataTUCategory category, std::string id, int32_t count_)
      : TransactionUnit(SavedDataTUType(category, std::move(id)), count_) {}
  SavedDataTU(const SavedDataTUType& type_, int32_t count_) : TransactionUnit(type_, count_) {}
};
