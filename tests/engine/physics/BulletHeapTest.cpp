#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool AlignedTo(const void* p, std::size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }

TEST(BulletHeapTest, ABlockGivenBackServesTheNextRequestOfItsClassAndLargeOnesGoBack) {
  BulletHeap::Install();
  void* a = btAlignedAlloc(200, 16);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(AlignedTo(a, 16));
  std::memset(a, 0xAB, 200);
  const std::size_t live = BulletHeap::LiveBlocks();
  const std::size_t parked = BulletHeap::ParkedBlocks();
  btAlignedFree(a);
  EXPECT_EQ(BulletHeap::LiveBlocks(), live - 1);
  EXPECT_EQ(BulletHeap::ParkedBlocks(), parked + 1);
  const std::size_t grown = BulletHeap::GrownBlocks();
  void* b = btAlignedAlloc(195, 16);  // same 16-byte class
  EXPECT_EQ(b, a);  // the parked block, not a new one
  EXPECT_EQ(BulletHeap::GrownBlocks(), grown);
  EXPECT_EQ(BulletHeap::ParkedBlocks(), parked);
  std::memset(b, 0, 195);  // whole and writable again

  // Past the largest size class, or aligned beyond malloc: nothing is kept, and each one is a
  // block from the C library.
  for (auto [size, alignment] : {std::pair<std::size_t, int>{std::size_t{1} << 20, 16}, {100, 64}, {300000, 128}}) {
    SCOPED_TRACE(size);
    const std::size_t before = BulletHeap::GrownBlocks();
    void* big = btAlignedAlloc(size, alignment);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(AlignedTo(big, static_cast<std::size_t>(alignment)));
    std::memset(big, 1, size);
    btAlignedFree(big);
    EXPECT_EQ(BulletHeap::GrownBlocks(), before + 1);
    EXPECT_EQ(BulletHeap::ParkedBlocks(), parked);
  }
  btAlignedFree(b);
}

TEST(BulletHeapTest, ReservedBlocksServeTheirRequestsWithoutGrowingAndSharedClassesAddUp) {
  BulletHeap::Install();
  // Empty the class of 65 to 80 bytes first: earlier tests may have parked some.
  std::vector<void*> held;
  for (std::size_t grown = BulletHeap::GrownBlocks(); BulletHeap::GrownBlocks() == grown;) {
    held.push_back(btAlignedAlloc(76, 16));
  }
  // 72 and 80 bytes share that class: five blocks ready, not three; big ones are never parked.
  const std::size_t grown = BulletHeap::GrownBlocks();
  const BulletHeap::Need needs[] = {{72, 3}, {80, 2}, {std::size_t{1} << 20, 4}};
  BulletHeap::Reserve(needs);
  EXPECT_EQ(BulletHeap::GrownBlocks(), grown + 5);
  for (int i = 0; i < 5; ++i) {
    held.push_back(btAlignedAlloc(76, 16));
    std::memset(held.back(), 7, 76);
  }
  EXPECT_EQ(BulletHeap::GrownBlocks(), grown + 5);
  held.push_back(btAlignedAlloc(66, 16));  // the sixth is a new block, and counted
  EXPECT_EQ(BulletHeap::GrownBlocks(), grown + 6);
  for (void* p : held) btAlignedFree(p);
}

TEST(BulletHeapTest, GrowthNeedsFollowAListDoublingUpToTheLargestClass) {
  std::array<BulletHeap::Need, 32> out{};
  // 100 pointers: rooms 1, 2, 4 ... 128, two lists of each.
  ASSERT_EQ(BulletHeap::GrowthNeeds(8, 100, 2, out), 8u);
  EXPECT_EQ(out[0].size, 8u);
  EXPECT_EQ(out[7].size, 1024u);
  EXPECT_EQ(out[7].count, 2u);
  // Rooms past 128 KiB are never parked: they are left out.
  const std::size_t n = BulletHeap::GrowthNeeds(8, 1000000, 1, out);
  EXPECT_EQ(out[n - 1].size, std::size_t{128} << 10);
  // A short span takes what fits.
  EXPECT_EQ(BulletHeap::GrowthNeeds(8, 100, 1, std::span(out).first(3)), 3u);
}

}  // namespace
