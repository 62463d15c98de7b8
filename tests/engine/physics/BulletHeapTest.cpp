#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BulletHeapTest, ABlockGivenBackServesTheNextRequestOfItsSizeAndLargeOnesGoBack) {
  BulletHeap::Install();
  void* a = btAlignedAlloc(200, 16);
  ASSERT_NE(a, nullptr);
  std::memset(a, 0xAB, 200);
  const std::size_t live = BulletHeap::LiveBlocks();
  const std::size_t parked = BulletHeap::ParkedBlocks();
  btAlignedFree(a);
  EXPECT_EQ(BulletHeap::LiveBlocks(), live - 1);
  EXPECT_EQ(BulletHeap::ParkedBlocks(), parked + 1);
  void* b = btAlignedAlloc(200, 16);
  EXPECT_EQ(b, a);  // the parked block, not a new one
  EXPECT_EQ(BulletHeap::ParkedBlocks(), parked);
  std::memset(b, 0, 200);  // whole and writable again

  // Past the largest size class: nothing is kept.
  void* big = btAlignedAlloc(std::size_t{1} << 20, 16);
  ASSERT_NE(big, nullptr);
  std::memset(big, 1, std::size_t{1} << 20);
  btAlignedFree(big);
  EXPECT_EQ(BulletHeap::ParkedBlocks(), parked);
  btAlignedFree(b);
}

}  // namespace
