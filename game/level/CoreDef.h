#pragma once
// The level-play definition: all tuning of a run, its level definitions and the section
// catalogue. Levels are not stored one by one: each LevelDef covers a range of
// consecutive level indices, and every few levels a special definition takes over.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "game/level/LevelDef.h"
#include "game/level/Section.h"
#include "game/level/SectionMarkers.h"
#include "game/level/SectionTransition.h"
#include "game/meta/SavedDataTUType.h"
#include "game/meta/UpgradableSimpleFloat.h"
#include "game/meta/UpgradableStats.h"
#include "game/toolkit/FX.h"

class CoreDef : public Asset {
 public:
  // Templates.
  Ref<Node> followerPrefab;
  Ref<SectionTransition> startPrefab;
  Ref<SectionTransition> transitionPrefab;  // between two sections
  Ref<SectionTransition> finishPrefab;
  Vector3 petStartDelta{};  // the pet starts at player position minus this

  // Levels.
  std::vector<LevelDef> levelsHard;
  std::vector<LevelDef> specialLevelsHard;
  int32_t specialLevelFrequency = 0;   // every this-many-th level is special; 0: none
  Ref<Section> initialSection;         // when set, every run begins with it
  Ref<Section> finalSection;           // when set, every run ends with it
  std::vector<Ref<Section>> sections;  // the catalogue drawn from by difficulty
  std::vector<Ref<AISpawnGroup>> spawnGroups;
  std::vector<Ref<Node>> ais;  // enemy templates

  // Run tuning.
  float sectionEndingDuration = 0.5f;      // s in GS_SECTION_ENDING
  float sectionTransitionDuration = 1.0f;  // s in GS_SECTION_TRANSTION
  int32_t maxAIPerSection = 500;           // enemies per wave at most
  float spawnCharacSafeRadius = 0.0f;      // m; no enemy spawns this close to the player
  float deathY = 0.0f;                     // a character below this height dies
  int32_t feverStartScore = 0;             // base capacity of the fever gauge
  bool feverIncWithCombo = false;
  int32_t aiDieScore = 0;
  int32_t followerReachEndScore = 0;
  float resetComboDelay = 0.0f;  // s between kills that resets the combo
  int32_t currencyPerFollower = 1;
  int32_t currencyMultiplier = 2;  // rewarded-video factor of a run's winnings
  std::vector<float> stars;        // kill-ratio marks of the victory gauge
  float maxRespawnDuration = 1.0f;

  // Meta tuning.
  double minIdleDurationSeconds = 0.0;
  double maxIdleDurationSeconds = 0.0;
  int32_t idleRewardedVideoMultiplier = 2;
  float chanceToGetFreeIncrementalUpgrade = 0.33f;
  float freeUpgradeMinDelay = 0.0f;
  float freeUpgradeMinPlayerLevel = 0.0f;
  int32_t freeUpgradeMinStatLevelIdx = 0;
  std::vector<SavedDataTUType> possibleFreeUpgrades;
  Ref<Toolkit::FX> fxWeaponSizeUpgrade;  // played on the player when the weapon-size stat is upgraded

  // Stat tables.
  UpgradableSimpleFloat playerWeaponFeverFrequencyLevels{SavedDataTUCategory::INCREMENTAL_WEAPON_FEVER_FREQUENCY};
  UpgradableSimpleFloat playerWeaponSizeLevels{SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL};
  UpgradableSimpleFloat offlineEarningLevels{SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING};

  // The three tables in their fixed order; lookups find the first of a type.
  UpgradableStats::Tables AllStats() const {
    const auto tables = StatTables();
    return {tables.begin(), tables.end()};
  }
  // The lookups run every frame (the free-upgrade offer asks): they build no list.
  const UpgradableLevelsBase* GetLevelsDef(const SavedDataTUType& type) const {
    return UpgradableStats::GetLevelsDef(StatTables(), type);
  }
  std::unique_ptr<UpgradableBase> GetLevel(const SavedDataTUType& type, int64_t level) const {
    return UpgradableStats::GetLevel(StatTables(), type, level);
  }
  SavedDataTU GetLevelCost(const SavedDataTUType& type, int64_t level) const {
    return UpgradableStats::GetLevelCost(StatTables(), type, level);
  }
  std::array<const UpgradableLevelsBase*, 3> StatTables() const {
    return {&playerWeaponFeverFrequencyLevels, &playerWeaponSizeLevels, &offlineEarningLevels};
  }

  // The level definition of level index `index`; null (with an error logged) when the list
  // it falls in is empty.
  const LevelDef* GetLevel(int64_t index) const;
  // Entry k covers the indices from the sum of the counts before it, for its count; an
  // index past the total answers the last entry. Null for an empty list.
  static const LevelDef* GetLevelFromList(const std::vector<LevelDef>& list, int64_t index);

  // Load errors: level lists that cannot answer, runs that would draw from an empty
  // catalogue, missing joining pieces, and designer numbers that would size, index or draw
  // wrongly (negative counts and weights, a section count below 1, a fill ratio outside
  // [0, 1], an enemy difficulty no template has).
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<CoreDef>& r) {
    r.Field("followerPrefab", &CoreDef::followerPrefab)
        .Field("startPrefab", &CoreDef::startPrefab)
        .Field("transitionPrefab", &CoreDef::transitionPrefab)
        .Field("finishPrefab", &CoreDef::finishPrefab)
        .Field("petStartDelta", &CoreDef::petStartDelta)
        .Field("levelsHard", &CoreDef::levelsHard)
        .Field("specialLevelsHard", &CoreDef::specialLevelsHard)
        .Field("specialLevelFrequency", &CoreDef::specialLevelFrequency)
        .Field("initialSection", &CoreDef::initialSection)
        .Field("finalSection", &CoreDef::finalSection)
        .Field("sections", &CoreDef::sections)
        .Field("spawnGroups", &CoreDef::spawnGroups)
        .Field("ais", &CoreDef::ais)
        .Field("sectionEndingDuration", &CoreDef::sectionEndingDuration)
        .Field("sectionTransitionDuration", &CoreDef::sectionTransitionDuration)
        .Field("maxAIPerSection", &CoreDef::maxAIPerSection)
        .Field("spawnCharacSafeRadius", &CoreDef::spawnCharacSafeRadius)
        .Field("deathY", &CoreDef::deathY)
        .Field("feverStartScore", &CoreDef::feverStartScore)
        .Field("feverIncWithCombo", &CoreDef::feverIncWithCombo)
        .Field("aiDieScore", &CoreDef::aiDieScore)
        .Field("followerReachEndScore", &CoreDef::followerReachEndScore)
        .Field("resetComboDelay", &CoreDef::resetComboDelay)
        .Field("currencyPerFollower", &CoreDef::currencyPerFollower)
        .Field("currencyMultiplier", &CoreDef::currencyMultiplier)
        .Field("stars", &CoreDef::stars)
        .Field("maxRespawnDuration", &CoreDef::maxRespawnDuration)
        .Field("minIdleDurationSeconds", &CoreDef::minIdleDurationSeconds)
        .Field("maxIdleDurationSeconds", &CoreDef::maxIdleDurationSeconds)
        .Field("idleRewardedVideoMultiplier", &CoreDef::idleRewardedVideoMultiplier)
        .Field("chanceToGetFreeIncrementalUpgrade", &CoreDef::chanceToGetFreeIncrementalUpgrade)
        .Field("freeUpgradeMinDelay", &CoreDef::freeUpgradeMinDelay)
        .Field("freeUpgradeMinPlayerLevel", &CoreDef::freeUpgradeMinPlayerLevel)
        .Field("freeUpgradeMinStatLevelIdx", &CoreDef::freeUpgradeMinStatLevelIdx)
        .Field("possibleFreeUpgrades", &CoreDef::possibleFreeUpgrades)
        .Field("fxWeaponSizeUpgrade", &CoreDef::fxWeaponSizeUpgrade)
        .Field("playerWeaponFeverFrequencyLevels", &CoreDef::playerWeaponFeverFrequencyLevels)
        .Field("playerWeaponSizeLevels", &CoreDef::playerWeaponSizeLevels)
        .Field("offlineEarningLevels", &CoreDef::offlineEarningLevels);
  }
};
