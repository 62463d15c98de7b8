/*
 * Checks how a level table turns a zero-based level index into a value and a price, and how
 * handlers built over a CoreDef's tables follow an inventory. The tests fill tables of a CoreDef
 * from one example table. Two tests ask the CoreDef directly, by stat type. The last goes through
 * a LevelsHandler, refreshing it after the inventory changes and then reading level, value and
 * price back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/CoreDef.h"
#include "game/meta/LevelsHandler.h"

namespace {

// levels [1.0, 1.2], postDelta 0.1, maxValue 1.45; costs [10, 20, 35], postCostInc 15.
UpgradableSimpleFloat ExampleTable(SavedDataTUCategory category) {
  UpgradableSimpleFloat t(category);
  t.levels = {UpgradableFloat(1.0f), UpgradableFloat(1.2f)};
  t.postDelta = 0.1f;
  // The cap applies to computed levels: index 4 would be 1.2 + 3 * 0.1 = 1.5 and comes out as
  // 1.45.
  t.maxValue = 1.45f;
  // One entry longer than levels, so prices start to grow at index 3 (35 + 15 = 50) while values
  // already grow from index 2.
  t.costs = {10, 20, 35};
  t.postCostInc = 15;
  return t;
}

// Gives -1000 when there is no entry or it is not a float one, as dynamic_cast of a null pointer
// is null. No table here holds that value, so a missing level shows up as a failed comparison
// instead of a crash.
float ValueAt(const CoreDef& def, const SavedDataTUType& type, int64_t level) {
  auto entry = def.GetLevel(type, level);
  auto* f = dynamic_cast<UpgradableFloat*>(entry.get());
  return f ? f->value : -1000.0f;
}

TEST(UpgradableLevelsTest, ValuesAndPricesFollowTheListThenGrowLinearlyWithValuesCapped) {
  CoreDef def;
  def.playerWeaponSizeLevels = ExampleTable(SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL);
  const SavedDataTUType& size = SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL;
  const float values[] = {1.0f, 1.2f, 1.3f, 1.4f, 1.45f};
  const int64_t prices[] = {10, 20, 35, 50, 65};
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_FLOAT_EQ(ValueAt(def, size, level), values[level]);
    SavedDataTU cost = def.GetLevelCost(size, level);
    EXPECT_EQ(cost.type, SavedDataTUType::CURRENCY);
    EXPECT_EQ(cost.count, prices[level]);
  }

  // Without a cap the values keep growing; listed values are never capped.
  def.playerWeaponSizeLevels.maxValue = -1.0f;
  // Index 12 lies 11 steps past the last listed index 1: 1.2 + 11 * 0.1.
  EXPECT_FLOAT_EQ(ValueAt(def, size, 12), 1.2f + 1.1f);
  def.playerWeaponSizeLevels.maxValue = 1.1f;
  EXPECT_FLOAT_EQ(ValueAt(def, size, 1), 1.2f);
  // Index 2 would be 1.3 and is cut to 1.1, which leaves it below the listed 1.2 of index 1.
  EXPECT_FLOAT_EQ(ValueAt(def, size, 2), 1.1f);
}

TEST(UpgradableLevelsTest, LookupsMatchTheFirstTableOfATypeAndAnUnknownTypeCostsNothing) {
  CoreDef def;
  def.playerWeaponFeverFrequencyLevels = ExampleTable(SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING);
  def.offlineEarningLevels = ExampleTable(SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING);
  // The two tables now differ at index 0, so the value read below tells which one was found.
  def.offlineEarningLevels.levels = {UpgradableFloat(99.0f)};
  // Built separately from the same category and id: equal by value.
  const SavedDataTUType offline(SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING, "");
  EXPECT_EQ(def.GetLevelsDef(offline), &def.playerWeaponFeverFrequencyLevels);
  EXPECT_FLOAT_EQ(ValueAt(def, offline, 0), 1.0f);

  const SavedDataTUType other(SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING, "other");
  // The category alone is not enough for a match; the id has to agree too.
  EXPECT_EQ(def.GetLevelsDef(other), nullptr);
  EXPECT_EQ(def.GetLevel(other, 0), nullptr);
  EXPECT_EQ(def.GetLevelCost(other, 3).count, 0);
  EXPECT_EQ(def.GetLevelCost(other, 3).type, SavedDataTUType::CURRENCY);
}

TEST(UpgradableLevelsTest, HandlersFollowTheInventoryInTheDefinitionsOrder) {
  CoreDef def;
  def.playerWeaponSizeLevels = ExampleTable(SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL);
  LevelsHandler levels(&def);
  // Handlers exist for the empty tables too, as only the weapon size table was filled.
  ASSERT_EQ(levels.levelsHandlers.size(), 3u);
  EXPECT_EQ(levels.levelsHandlers[0]->type, SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY);
  EXPECT_EQ(levels.levelsHandlers[1]->type, SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL);
  EXPECT_EQ(levels.levelsHandlers[2]->type, SavedDataTUType::INCREMENTAL_OFFLINE_EARNING);

  SavedDataInventory inventory;
  levels.RefreshAll(&def, inventory);
  BaseLevelHandler* size = levels.GetLevel(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->levelIdx, 0);
  EXPECT_FLOAT_EQ(levels.GetFloatValue(size->type), 1.0f);
  EXPECT_TRUE(inventory.keys.empty() && inventory.Count() == 0) << "reading a level inserts nothing";

  inventory.AddReward(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL, 3);
  // The refresh updates the handlers in place: size, fetched before it, shows the new level.
  levels.RefreshAll(&def, inventory);
  EXPECT_EQ(size->levelIdx + 1, 4) << "shown to the player";
  // The inventory count is the level index: 3 gives 1.2 + 2 * 0.1 = 1.4, and the price at that
  // index is 35 + 15 = 50.
  EXPECT_FLOAT_EQ(levels.GetFloatValue(size->type), 1.4f);
  EXPECT_EQ(def.GetLevelCost(size->type, size->levelIdx).count, 50);

  auto* typed = levels.GetTypedLevel(def.playerWeaponSizeLevels);
  ASSERT_NE(typed, nullptr);
  ASSERT_TRUE(typed->levelDef.has_value());
  EXPECT_FLOAT_EQ(typed->levelDef->value, 1.4f);
  // A stat whose table is empty has no entry.
  EXPECT_EQ(levels.GetLevel(SavedDataTUType::INCREMENTAL_OFFLINE_EARNING)->BaseDef(), nullptr);
  EXPECT_EQ(levels.GetLevel(SavedDataTUType::CURRENCY), nullptr);
}

}  // namespace
