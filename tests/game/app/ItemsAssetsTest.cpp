/*
 * Checks the definitions that ship with the game instead of ones built by a test, reading them by
 * path from the database that ShippedDataFixture loads. The tests cover the item lists with their
 * names in two locales, the shop's stock and pictures, and the stat tables with their prices. Each
 * one asserts that loading succeeded and that the definition was found before it looks inside,
 * since the later lines dereference it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/MetaDef.h"
#include "game/level/CoreDef.h"
#include "game/toolkit/LocaleDef.h"
#include "tests/game/app/ShippedDataFixture.h"

namespace {

using ItemsAssetsTest = ShippedDataFixture;

TEST_F(ItemsAssetsTest, ShippedItemsAreListedWithAFreeDefaultAndNamedInEveryLocale) {
  ASSERT_TRUE(loaded);
  const MetaDef* meta = db.Get<MetaDef>("meta/MetaDef");
  ASSERT_NE(meta, nullptr);
  ASSERT_GE(meta->weapons.size(), 2u);
  // The order in the list matters: index 0 is the weapon held from the start, so inserting another
  // in front fails here.
  EXPECT_EQ(meta->weapons[0]->Id(), "blower");
  EXPECT_EQ(meta->weapons[1]->Id(), "tornado");
  EXPECT_EQ(meta->weapons[0]->GetUnlockLevel(), 0) << "the first weapon is held from the start";
  for (std::size_t n : {meta->skins.size(), meta->victoryDances.size(), meta->pets.size()}) EXPECT_GE(n, 1u);
  EXPECT_EQ(meta->skins[0]->GetPurchaseCost(), 0);

  for (const char* localePath : {"locales/English", "locales/French"}) {
    const Toolkit::LocaleDef* locale = db.Get<Toolkit::LocaleDef>(localePath);
    ASSERT_NE(locale, nullptr) << localePath;
    // A name is looked up by kind prefix and item id, so blower needs the key weapon_blower. A new
    // item therefore needs an entry in both locales.
    auto has = [&](const std::string& key) { return locale->keys.count(key) == 1; };
    for (const WeaponDef* w : meta->weapons) EXPECT_TRUE(has("weapon_" + w->Id())) << localePath << " " << w->Id();
    for (const PlayerSkinDef* s : meta->skins) EXPECT_TRUE(has("skin_" + s->Id())) << localePath << " " << s->Id();
    for (const PlayerVictoryDanceDef* d : meta->victoryDances) EXPECT_TRUE(has("dance_" + d->Id())) << localePath << " " << d->Id();
    for (const PetDef* p : meta->pets) EXPECT_TRUE(has("pet_" + p->Id())) << localePath << " " << p->Id();
  }
}

TEST_F(ItemsAssetsTest, TheShopSellsEnoughOfEachKindEachWithAPicture) {
  ASSERT_TRUE(loaded);
  const MetaDef* meta = db.Get<MetaDef>("meta/MetaDef");
  ASSERT_NE(meta, nullptr);
  // Besides the free default of each kind.
  EXPECT_GE(meta->skins.size(), 1u + 6u);
  EXPECT_GE(meta->victoryDances.size(), 1u + 5u);
  EXPECT_GE(meta->pets.size(), 1u + 4u);
  // Generic because each list holds pointers to a different item type. The first entry must be
  // free, and a price of 0 is allowed for the others too; only a negative one fails.
  auto check = [](const auto& items) {
    EXPECT_EQ(items.front()->GetPurchaseCost(), 0) << items.front()->Id();
    for (const auto* item : items) {
      EXPECT_NE(item->thumbnail, nullptr) << item->Id();
      EXPECT_GE(item->GetPurchaseCost(), 0) << item->Id();
    }
  };
  check(meta->skins);
  check(meta->victoryDances);
  check(meta->pets);
  for (const PlayerVictoryDanceDef* d : meta->victoryDances) EXPECT_NE(d->animClip, nullptr) << d->Id();
}

TEST_F(ItemsAssetsTest, ShippedStatTablesCarryTheirStatsAndPriceEveryLevel) {
  ASSERT_TRUE(loaded);
  const CoreDef* def = db.Get<CoreDef>("core/CoreDef");
  ASSERT_NE(def, nullptr);
  const UpgradableStats::Tables tables = def->AllStats();
  // The number and the order of the tables are both fixed, as the stats are checked by index
  // below.
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0]->Type, SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY);
  EXPECT_EQ(tables[1]->Type, SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL);
  EXPECT_EQ(tables[2]->Type, SavedDataTUType::INCREMENTAL_OFFLINE_EARNING);
  for (const UpgradableLevelsBase* table : tables) {
    EXPECT_FALSE(table->costs.empty());
    EXPECT_NE(table->GetEntry(0), nullptr);
    // These levels are samples: the start, an early one and a far one, where the price must still
    // be above zero.
    for (int64_t level : {0, 5, 50}) EXPECT_GT(table->GetCost(level), 0) << level;
  }
  EXPECT_GT(def->minIdleDurationSeconds, 0.0);
  EXPECT_GT(def->maxIdleDurationSeconds, def->minIdleDurationSeconds);
}

}  // namespace
