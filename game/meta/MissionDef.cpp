/*
 * Builds a mission's goal text in the current language. The mission type selects a translation key
 * and its arguments: the quantity first, then, for types aimed at one enemy, weapon or skin, that
 * target's localized name. GetDescriptionInto does the work in the caller's string, and
 * GetDescription wraps it for callers that want a new one.
 */
#include "game/meta/MissionDef.h"

#include <array>
#include <span>

#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizationUtils.h"

namespace {
// Built before play, so that describing a mission formats without building its key.
const std::string k_mission_obj_push = "mission_obj_push";
const std::string k_mission_obj_push_specific = "mission_obj_push_specific";
const std::string k_mission_complete_level = "mission_complete_level";
const std::string k_mission_complete_boss_level = "mission_complete_boss_level";
const std::string k_mission_win_currency = "mission_win_currency";
const std::string k_mission_weapon_upgrade = "mission_weapon_upgrade";
const std::string k_mission_use_trap = "mission_use_trap";
const std::string k_mission_clear_section = "mission_clear_section";
const std::string k_mission_complete_level_weapon = "mission_complete_level_weapon";
const std::string k_mission_complete_level_character = "mission_complete_level_character";

// Without a localization manager the key itself serves as the text.
std::string Localized(const std::string& key) {
  const Toolkit::LocalizationManager* localization = Toolkit::LocalizationManager::Instance();
  return localization ? localization->Localize(key) : key;
}
}  // namespace

std::string MissionDef::GetDescription() const {
  std::string out;
  GetDescriptionInto(out);
  return out;
}

void MissionDef::GetDescriptionInto(std::string& out) const {
  const MissionValidateCondition& c = validateCondition;
  const int64_t qty = c.validateQty;
  const std::string* key = nullptr;
  // The quantity fills the first slot. The second holds a placeholder 0 until a targeted type
  // overwrites it and raises argCount to 2; otherwise the formatter is given one argument and
  // never sees the placeholder.
  std::array<Toolkit::FormatArg, 2> args{qty, int64_t{0}};
  std::size_t argCount = 1;
  switch (c.validateConditionType) {
    case MissionType::PUSH_X_ENEMIES:
      key = &k_mission_obj_push;
      break;
    case MissionType::PUSH_X_SPECIFIC_ENEMIES:
      key = &k_mission_obj_push_specific;
      // The target's name is itself a translation: the id "Orc" looks up "enemy_orc", and the text
      // found becomes the second argument. Weapons and skins below work alike with their own
      // prefixes.
      args[argCount++] = Localized(Toolkit::LocalizationUtils::LowerInvariant("enemy_" + c.validateConditionId));
      break;
    case MissionType::COMPLETE_X_LEVELS:
      key = &k_mission_complete_level;
      break;
    case MissionType::COMPLETE_X_BOSS_LEVELS:
      key = &k_mission_complete_boss_level;
      break;
    case MissionType::WIN_X_CURRENCIES_INGAME:
      key = &k_mission_win_currency;
      break;
    case MissionType::GET_X_WEAPON_UPGRADE:
      key = &k_mission_weapon_upgrade;
      break;
    case MissionType::USE_X_TRAPS:
      key = &k_mission_use_trap;
      break;
    case MissionType::CLEAR_X_SECTIONS:
      key = &k_mission_clear_section;
      break;
    case MissionType::COMPLETE_X_LEVEL_WITH_WEAPON:
      key = &k_mission_complete_level_weapon;
      args[argCount++] = Localized(Toolkit::LocalizationUtils::LowerInvariant("weapon_" + c.validateConditionId));
      break;
    case MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER:
      key = &k_mission_complete_level_character;
      args[argCount++] = Localized(Toolkit::LocalizationUtils::LowerInvariant("skin_" + c.validateConditionId));
      break;
    default:
      // A type without a case shows the mission's id. Returning here also means that key is set
      // whenever the code below dereferences it.
      out = Id();
      return;
  }
  const Toolkit::LocalizationManager* localization = Toolkit::LocalizationManager::Instance();
  // With no manager the bare key is shown, without quantity or target.
  if (!localization) {
    out = *key;
    return;
  }
  localization->LocalizeFormatInto(*key, std::span<const Toolkit::FormatArg>(args.data(), argCount), out);
}
