#pragma once
// The game's categories of counted resources. The integers are stored in the saved file
// and must never change.
#include <cstdint>

enum class SavedDataTUCategory : int32_t {
  CURRENCY = 0,
  SKIN = 1,  // reserved: no resource of this category is ever created
  BEST_SCORE_DEFAULT = 10,
  PLAYER_LEVEL = 11,
  INCREMENTAL_WEAPON_SIZE_LEVEL = 20,
  INCREMENTAL_OFFLINE_EARNING = 21,
  INCREMENTAL_WEAPON_FEVER_FREQUENCY = 22,
};
