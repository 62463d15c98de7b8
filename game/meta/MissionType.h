/*
 * Lists what missions can count and what can unlock them, and ties each value to its text name for
 * reading designer data. The MissionType decides which reported events advance a mission and which
 * text describes it; the MissionUnlockType decides how its condition is tested when a batch is
 * drawn. A new value needs an enumerator, a row in the name table and a case in the switches over
 * its enum.
 */
#pragma once
// What a mission counts and when it may be drawn. Both are stored as their integers; designer
// data may write either the integer or the name.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/FieldTraits.h"

// The integers are what is stored, so existing values must keep their numbers.
enum class MissionType : int32_t {
  PUSH_X_ENEMIES = 0,
  PUSH_X_SPECIFIC_ENEMIES = 1,
  COMPLETE_X_LEVELS = 2,
  COMPLETE_X_BOSS_LEVELS = 3,
  WIN_X_CURRENCIES_INGAME = 4,
  GET_X_WEAPON_UPGRADE = 5,
  USE_X_TRAPS = 6,
  CLEAR_X_SECTIONS = 7,
  COMPLETE_X_LEVEL_WITH_WEAPON = 8,
  COMPLETE_X_LEVEL_WITH_CHARACTER = 9,
};

enum class MissionUnlockType : int32_t {
  UNLOCKED = 0,
  CHARACTER_UNLOCKED = 1,
  WEAPON_UNLOCKED = 2,
  // Compares the inventory's LEVEL_IDX count with the condition's unlockQty.
  MIN_LEVEL = 3,
};

template <>
struct EnumTraits<MissionType> {
  // The size is written by hand and must equal the number of rows: a larger one would leave
  // trailing pairs of value 0 with an empty name.
  static constexpr std::array<std::pair<MissionType, std::string_view>, 10> entries{{
      {MissionType::PUSH_X_ENEMIES, "PUSH_X_ENEMIES"},
      {MissionType::PUSH_X_SPECIFIC_ENEMIES, "PUSH_X_SPECIFIC_ENEMIES"},
      {MissionType::COMPLETE_X_LEVELS, "COMPLETE_X_LEVELS"},
      {MissionType::COMPLETE_X_BOSS_LEVELS, "COMPLETE_X_BOSS_LEVELS"},
      {MissionType::WIN_X_CURRENCIES_INGAME, "WIN_X_CURRENCIES_INGAME"},
      {MissionType::GET_X_WEAPON_UPGRADE, "GET_X_WEAPON_UPGRADE"},
      {MissionType::USE_X_TRAPS, "USE_X_TRAPS"},
      {MissionType::CLEAR_X_SECTIONS, "CLEAR_X_SECTIONS"},
      {MissionType::COMPLETE_X_LEVEL_WITH_WEAPON, "COMPLETE_X_LEVEL_WITH_WEAPON"},
      {MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER, "COMPLETE_X_LEVEL_WITH_CHARACTER"},
  }};
};

template <>
struct EnumTraits<MissionUnlockType> {
  static constexpr std::array<std::pair<MissionUnlockType, std::string_view>, 4> entries{{
      {MissionUnlockType::UNLOCKED, "UNLOCKED"},
      {MissionUnlockType::CHARACTER_UNLOCKED, "CHARACTER_UNLOCKED"},
      {MissionUnlockType::WEAPON_UNLOCKED, "WEAPON_UNLOCKED"},
      {MissionUnlockType::MIN_LEVEL, "MIN_LEVEL"},
  }};
};
