/*
 * Checks the inventory, which keeps a 64-bit count for each item type, and at the end the
 * insertion-ordered dictionary template by itself. Rewards add to a count, payments check it and
 * then subtract, and SetCount overwrites it, while plain reads leave the entries alone. For
 * saving, OnBeforeSerialize lays the entries out as parallel key and value lists, and
 * OnAfterDeserialize rebuilds them, returning false with a message when the lists do not fit
 * together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/meta/SavedDataInventory.h"
#include "game/meta/SavedDataTU.h"
#include "game/meta/SavedDataTUList.h"
#include "game/meta/TransactionUnit.h"

namespace {

// Binding a reference does not read the object, so it does not matter whether the constant in the
// other source file has been initialised yet.
const SavedDataTUType& CURRENCY = SavedDataTUType::CURRENCY;

TEST(InventoryTest, FreshInventoryAnswersZeroAndReadingNeverInserts) {
  SavedDataInventory inv;
  for (const auto* t : {&SavedDataTUType::CURRENCY, &SavedDataTUType::LEVEL_IDX, &SavedDataTUType::BEST_SCORE_DEFAULT,
                        &SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL}) {
    EXPECT_EQ(inv.GetCount(*t), 0);
  }
  // The four lookups above must not have created entries, or merely asking for a count would
  // change what gets saved.
  EXPECT_EQ(inv.Count(), 0u);
}

TEST(InventoryTest, ZeroCostIsHeldAndPaidWithoutInserting) {
  SavedDataInventory inv;
  EXPECT_TRUE(inv.HasCost(SavedDataTU(CURRENCY, 0)));
  EXPECT_TRUE(inv.PayCost(SavedDataTU(CURRENCY, 0)));
  EXPECT_EQ(inv.Count(), 0u);
  // A type without an entry counts as zero held, so a cost of 1 is refused, again without adding
  // an entry.
  EXPECT_FALSE(inv.HasCost(SavedDataTU(CURRENCY, 1)));
  EXPECT_FALSE(inv.PayCost(SavedDataTU(CURRENCY, 1)));
  EXPECT_EQ(inv.Count(), 0u);
}

TEST(InventoryTest, SumsStopAtTheLimitsOf64BitsInsteadOfWrapping) {
  // Counts come from the saved file and may sit anywhere in their range.
  constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
  constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t held;
    int64_t added;  // a reward; a negative one pays
    int64_t paid;   // then a payment of this (0: none)
    int64_t after;
  } cases[] = {
      {MAX - 1, 5, 0, MAX},   {MAX, MAX, 0, MAX},     {MIN + 1, -5, 0, MIN},
      {MIN, MIN, 0, MIN},     {MAX, 0, -5, MAX},      {5, 0, -MAX, MAX},
      {100, 0, 30, 70},       {-3, 0, -4, 1},
  };
  // Each row sets a count, adds a reward and then may pay. MAX - 1 plus 5 stops at MAX. A negative
  // payment adds, so paying -MAX with 5 held also stops at MAX, and paying -4 with -3 held gives
  // 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.added) + " - " + std::to_string(c.paid));
    SavedDataInventory inv;
    inv.SetCount(CURRENCY, c.held);
    inv.AddReward(CURRENCY, c.added);
    if (c.paid != 0) {
      Toolkit::TransactionUnit<SavedDataTUType> cost{CURRENCY, c.paid};
      // Comparing with the held count is enough because the rows that pay add a reward of 0. A
      // negative cost passes even when the count is below zero.
      EXPECT_EQ(inv.PayCost(cost), c.paid < 0 || c.held >= c.paid);
    }
    EXPECT_EQ(inv.GetCount(CURRENCY), c.after);
  }
}

TEST(InventoryTest, PayingExactlyWhatIsHeldLeavesZeroAndMoreIsRefused) {
  SavedDataInventory inv;
  inv.AddReward(CURRENCY, 50);
  EXPECT_TRUE(inv.HasCost(SavedDataTU(CURRENCY, 50)));
  EXPECT_FALSE(inv.PayCost(SavedDataTU(CURRENCY, 51)));
  EXPECT_EQ(inv.GetCount(CURRENCY), 50);
  EXPECT_TRUE(inv.PayCost(SavedDataTU(CURRENCY, 50)));
  EXPECT_EQ(inv.GetCount(CURRENCY), 0);
  // Spending down to zero keeps the entry, unlike a type that was never added.
  EXPECT_TRUE(inv.Contains(CURRENCY));
}

TEST(InventoryTest, RewardsAddSetCountReplacesAndCountsMayGoNegative) {
  SavedDataInventory inv;
  SavedDataTUList list;
  // The same type appears twice, and both amounts count: 5 - 8 = -3.
  list.content = {SavedDataTU(CURRENCY, 5), SavedDataTU(SavedDataTUType::LEVEL_IDX, 1), SavedDataTU(CURRENCY, -8)};
  inv.AddRewards(list);
  EXPECT_EQ(inv.GetCount(CURRENCY), -3);
  EXPECT_EQ(inv.GetCount(SavedDataTUType::LEVEL_IDX), 1);
  // Larger than 32 bits can hold, so a narrowing anywhere on the way would show.
  inv.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 1234567890123LL);
  EXPECT_EQ(inv.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 1234567890123LL);
  EXPECT_FALSE(inv.HasCost(SavedDataTU(CURRENCY, 1)));
}

TEST(InventoryTest, TypesMatchByValueAndTheIdSeparatesEntries) {
  SavedDataInventory inv;
  inv.AddReward(SavedDataTUType(SavedDataTUCategory::CURRENCY, ""), 7);
  EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), 7);
  inv.AddReward(SavedDataTUType(SavedDataTUCategory::CURRENCY, "gems"), 2);
  EXPECT_EQ(inv.Count(), 2u);
  EXPECT_EQ(inv.GetCount(SavedDataTUType(SavedDataTUCategory::CURRENCY, "gems")), 2);
  EXPECT_FALSE(SavedDataTUType::CURRENCY == SavedDataTUType(SavedDataTUCategory::CURRENCY, "gems"));
  // Equal types must hash alike, or a lookup with a freshly built type would miss the stored
  // entry.
  EXPECT_EQ(SavedDataTUType::CURRENCY.Hash(), SavedDataTUType(SavedDataTUCategory::CURRENCY, "").Hash());
}

TEST(InventoryTest, StoredFormRoundTripKeepsCountsAndOrder) {
  SavedDataInventory inv;
  inv.AddReward(SavedDataTUType::LEVEL_IDX, 3);
  inv.AddReward(CURRENCY, 40);
  inv.AddReward(SavedDataTUType::INCREMENTAL_OFFLINE_EARNING, 1);
  inv.OnBeforeSerialize();
  SavedDataInventory back;
  // Just the two lists are copied, as they would travel through a file, so the entries have to be
  // rebuilt from them.
  back.keys = inv.keys;
  back.values = inv.values;
  std::string error;
  ASSERT_TRUE(back.OnAfterDeserialize(error)) << error;
  ASSERT_EQ(back.Entries().size(), 3u);
  EXPECT_EQ(back.Entries()[0].first, SavedDataTUType::LEVEL_IDX);
  EXPECT_EQ(back.Entries()[1].first, CURRENCY);
  EXPECT_EQ(back.GetCount(SavedDataTUType::INCREMENTAL_OFFLINE_EARNING), 1);
  EXPECT_EQ(back.GetCount(CURRENCY), 40);
}

TEST(InventoryTest, StoredFormWithUnequalListsOrARepeatedKeyFailsAndLeavesTheMapEmpty) {
  SavedDataInventory inv;
  inv.keys = {SavedDataTUType::CURRENCY, SavedDataTUType::LEVEL_IDX};
  inv.values = {5};
  std::string error;
  EXPECT_FALSE(inv.OnAfterDeserialize(error));
  EXPECT_EQ(error,
            "there are 2 keys and 1 values after deserialization. Make sure that both key and value types are "
            "serializable.");
  EXPECT_EQ(inv.Count(), 0u);
  EXPECT_EQ(inv.keys.size(), 2u);  // left as read

  // The third key equals the first by value, and the message counts from zero, hence keys[2]. The
  // two good keys before it must not stay behind in the map.
  inv.keys = {SavedDataTUType::CURRENCY, SavedDataTUType::LEVEL_IDX,
              SavedDataTUType(SavedDataTUCategory::CURRENCY, "")};
  inv.values = {1, 2, 3};
  EXPECT_FALSE(inv.OnAfterDeserialize(error));
  EXPECT_EQ(error, "keys[2] repeats an earlier key after deserialization");
  EXPECT_EQ(inv.Count(), 0u);
}

TEST(InventoryTest, NegativeThirtyTwoBitCountKeepsItsSign) {
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  SavedDataTU unit(SavedDataTUCategory::CURRENCY, "", -2147483647 - 1);
  EXPECT_EQ(unit.count, -2147483648LL);
  EXPECT_EQ(unit.type, CURRENCY);
}

}  // namespace

// Every key in one slot: the index must still find each and keep insertion order as it grows.
TEST(InventoryTest, CollidingKeysAreFoundInInsertionOrderThroughGrowthAndClear) {
  struct SameHash {
    // A constant hash makes every key collide, so lookups depend on comparing the keys.
    std::size_t operator()(int) const { return 7; }
  };
  Toolkit::SerializableDictionary<int, int, SameHash> map;
  // Room for 2 against 40 insertions forces the index to grow while it is full of collisions.
  map.Reserve(2);
  // The second round fills the map again after Clear, which would expose index slots left over
  // from the first.
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 40; ++k) map.Set(k * 3, k);
    // Key 9 belongs to k = 3. Its value becomes 100, while the count stays 40 and its place stays
    // fourth.
    map.Set(9, 100);  // replaces, does not add
    ASSERT_EQ(map.Count(), 40u);
    for (int k = 0; k < 40; ++k) {
      ASSERT_NE(map.Find(k * 3), nullptr) << k;
      EXPECT_EQ(*map.Find(k * 3), k == 3 ? 100 : k);
      EXPECT_EQ(map.Entries()[static_cast<std::size_t>(k)].first, k * 3);
    }
    // Key 1 shares the hash but was never added, so the search has to get past all 40 entries and
    // still end.
    EXPECT_EQ(map.Find(1), nullptr);
    map.Clear();
    EXPECT_EQ(map.Find(0), nullptr) << "a cleared map holds nothing";
  }
}
