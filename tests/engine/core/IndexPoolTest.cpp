#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/IndexPool.h"

namespace {

struct Slot {
  int value = 0;
  uint32_t generation = 0;
};

// Registries replay identically only if freed indices come back in one fixed order, and
// their generation counters work only if a reused slot keeps what was left in it.
TEST(IndexPoolTest, ReusesTheLastReleasedSlotFirstAndLeavesItsContent) {
  IndexPool<Slot> pool;
  EXPECT_EQ(pool.Acquire(), 0);
  EXPECT_EQ(pool.Acquire(), 1);
  EXPECT_EQ(pool.Acquire(), 2);
  pool[1].generation = 5;
  pool.Release(1);
  pool.Release(0);
  EXPECT_EQ(pool.LiveCount(), 1u);
  EXPECT_EQ(pool.Size(), 3u);
  EXPECT_EQ(pool.Acquire(), 0);
  EXPECT_EQ(pool.Acquire(), 1);
  EXPECT_EQ(pool[1].generation, 5u);
  EXPECT_EQ(pool.Acquire(), 3) << "no free slot left: a fresh one at the end";
  EXPECT_EQ(pool[3].generation, 0u);
  EXPECT_EQ(pool.LiveCount(), 4u);
}

}  // namespace
