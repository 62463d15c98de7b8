/*
 * Loads the shipped assets and checks that the mission list agrees with the rest of the data. One
 * walk over the missions verifies that the weapons and skins they refer to exist and that both
 * languages have the text keys their descriptions need. On the way it gathers the ids, goal types
 * and unlock types it meets, and the totals are compared after the walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "game/app/MetaDef.h"
#include "game/RegisterGameTypes.h"
#include "game/meta/MissionsDef.h"
#include "game/toolkit/LocaleDef.h"
#include "tests/support/ShippedAssets.h"

namespace {

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a mission type is added.
const char* DescriptionKey(MissionType type) {
  switch (type) {
    case MissionType::PUSH_X_ENEMIES:
      return "mission_obj_push";
    case MissionType::PUSH_X_SPECIFIC_ENEMIES:
      return "mission_obj_push_specific";
    case MissionType::COMPLETE_X_LEVELS:
      return "mission_complete_level";
    case MissionType::COMPLETE_X_BOSS_LEVELS:
      return "mission_complete_boss_level";
    case MissionType::WIN_X_CURRENCIES_INGAME:
      return "mission_win_currency";
    case MissionType::GET_X_WEAPON_UPGRADE:
      return "mission_weapon_upgrade";
    case MissionType::USE_X_TRAPS:
      return "mission_use_trap";
    case MissionType::CLEAR_X_SECTIONS:
      return "mission_clear_section";
    case MissionType::COMPLETE_X_LEVEL_WITH_WEAPON:
      return "mission_complete_level_weapon";
    case MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER:
      return "mission_complete_level_character";
  }
  return "";
}

TEST(MissionsAssetsTest, ShippedMissionsCoverEveryTypeAndUnlockNameRealItemsAndAreWordedInEveryLocale) {
  RegisterGameTypes();
  AssetDatabase db;
  ASSERT_TRUE(LoadShippedAssets(db));
  const MissionsDef* def = db.Get<MissionsDef>("missions/MissionsDef");
  const MetaDef* meta = db.Get<MetaDef>("meta/MetaDef");
  // These two stop the test on failure, since both pointers are dereferenced below.
  ASSERT_NE(def, nullptr);
  ASSERT_NE(meta, nullptr);
  EXPECT_GE(def->allMissions.size(), 20u);
  EXPECT_GT(def->missionBatchCount, 0);
  // The controller counts whole seconds of the duration, so a fraction of a second would make a
  // batch expire as soon as it is drawn.
  EXPECT_GT(def->missionDurationsSeconds, 1.0f);
  EXPECT_EQ(def->rewardsMultiplier, 2);

  auto isWeapon = [&](const std::string& id) {
    return std::any_of(meta->weapons.begin(), meta->weapons.end(), [&](const WeaponDef* w) { return w->Name() == id; });
  };
  auto isSkin = [&](const std::string& id) {
    return std::any_of(meta->skins.begin(), meta->skins.end(), [&](const PlayerSkinDef* s) { return s->Name() == id; });
  };
  std::set<MissionType> types;
  std::set<MissionUnlockType> unlocks;
  std::set<std::string> ids;
  int drawableAtStart = 0;
  for (const MissionDef* m : def->allMissions) {
    SCOPED_TRACE(m->Id());
    // A saved mission record refers to its mission by id, so two missions sharing one could not be
    // told apart.
    EXPECT_TRUE(ids.insert(m->Id()).second) << "listed twice";
    const MissionValidateCondition& goal = m->validateCondition;
    types.insert(goal.validateConditionType);
    unlocks.insert(m->unlockCondition.unlockType);
    EXPECT_GT(goal.validateQty, 0);
    EXPECT_GT(m->rewards, 0);
    // These missions need neither level nor purchase, so they are what a new player can draw.
    if (m->unlockCondition.unlockType == MissionUnlockType::UNLOCKED) ++drawableAtStart;
    if (m->unlockCondition.unlockType == MissionUnlockType::WEAPON_UNLOCKED) {
      // A misspelt id here would leave the mission locked for good, since an unlock id that names
      // no item counts as locked.
      EXPECT_TRUE(isWeapon(m->unlockCondition.unlockId));
    }
    if (m->unlockCondition.unlockType == MissionUnlockType::CHARACTER_UNLOCKED) {
      EXPECT_TRUE(isSkin(m->unlockCondition.unlockId));
    }
    if (goal.validateConditionType == MissionType::COMPLETE_X_LEVEL_WITH_WEAPON) {
      EXPECT_TRUE(isWeapon(goal.validateConditionId));
    }
    if (goal.validateConditionType == MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER) {
      EXPECT_TRUE(isSkin(goal.validateConditionId));
    }
    for (const char* localePath : {"locales/English", "locales/French"}) {
      const Toolkit::LocaleDef* locale = db.Get<Toolkit::LocaleDef>(localePath);
      ASSERT_NE(locale, nullptr);
      EXPECT_EQ(locale->keys.count(DescriptionKey(goal.validateConditionType)), 1u) << localePath;
      if (goal.validateConditionType == MissionType::PUSH_X_SPECIFIC_ENEMIES) {
        // Enemy ids keep their capitals in the mission but are lowered for the key: "Brute" needs
        // "enemy_brute".
        EXPECT_EQ(locale->keys.count("enemy_" + Lower(goal.validateConditionId)), 1u) << localePath;
      }
    }
  }
  // Ten is the number of cases in DescriptionKey, and four stands for no condition, minimum level,
  // weapon and character. A new enumerator needs a shipped mission that uses it and a higher
  // number here.
  EXPECT_EQ(types.size(), 10u);
  EXPECT_EQ(unlocks.size(), 4u);
  EXPECT_GE(drawableAtStart, def->missionBatchCount) << "a first launch draws a full batch";
}

}  // namespace
