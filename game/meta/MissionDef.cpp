#include "game/meta/MissionDef.h"

#include <vector>

#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizationUtils.h"

namespace {
std::string Localized(const std::string& key) {
  const Toolkit::LocalizationManager* localization = Toolkit::LocalizationManager::Instance();
  return localization ? localization->Localize(key) : key;
}
}  // namespace

std::string MissionDef::GetDescription() const {
  const MissionValidateCondition& c = validateCondition;
  const int64_t qty = c.validateQty;
  std::string key;
  std::vector<Toolkit::FormatArg> args{qty};
  switch (c.validateConditionType) {
    case MissionType::PUSH_X_ENEMIES:
      key = "mission_obj_push";
      break;
    case MissionType::PUSH_X_SPECIFIC_ENEMIES:
      key = "mission_obj_push_specific";
      args.emplace_back(Localized(Toolkit::LocalizationUtils::LowerInvariant("enemy_" + c.validateConditionId)));
      break;
    case MissionType::COMPLETE_X_LEVELS:
      key = "mission_complete_level";
      break;
    case MissionType::COMPLETE_X_BOSS_LEVELS:
      key = "mission_complete_boss_level";
      break;
    case MissionType::WIN_X_CURRENCIES_INGAME:
      key = "mission_win_currency";
      break;
    case MissionType::GET_X_WEAPON_UPGRADE:
      key = "mission_weapon_upgrade";
      break;
    case MissionType::USE_X_TRAPS:
      key = "mission_use_trap";
      break;
    case MissionType::CLEAR_X_SECTIONS:
      key = "mission_clear_section";
      break;
    case MissionType::COMPLETE_X_LEVEL_WITH_WEAPON:
      key = "mission_complete_level_weapon";
      args.emplace_back(Localized(Toolkit::LocalizationUtils::LowerInvariant("weapon_" + c.validateConditionId)));
      break;
    case MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER:
      key = "mission_complete_level_character";
      args.emplace_back(Localized(Toolkit::LocalizationUtils::LowerInvariant("skin_" + c.validateConditionId)));
      break;
    default:
      return Id();
  }
  const Toolkit::LocalizationManager* localization = Toolkit::LocalizationManager::Instance();
  return localization ? localization->LocalizeFormat(key, args) : key;
}
