/*
 * Checks the random generator and the helpers built on it: ranges, saved state, replay under a
 * fixed seed and weighted picks. Several tests run two generators from one state side by side,
 * since they agree on the next number only if both have consumed the same draws. The weighted
 * tests check frequencies and entries that must never win.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Application.h"
#include "game/toolkit/RandomExtensions.h"
#include "game/toolkit/RandomPool.h"

namespace {

using namespace Toolkit;

TEST(RandomTest, DrawsStayInTheirRanges) {
  Random g(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t n = g.NextInt();
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 2147483647);
    const int32_t b = g.NextInt(-3, 3);
    ASSERT_GE(b, -3);
    ASSERT_LT(b, 3);
    const double d = g.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    // The bounds are given in reverse and both ends count: this yields 3 to 7, whereas NextInt(-3,
    // 3) leaves out 3.
    seen.insert(RandomExtensions::MinMax(g, 7, 3));
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST(RandomTest, DegenerateRangesAndTheDrawsTheyConsume) {
  Random a(9), b(9);
  EXPECT_EQ(RandomExtensions::MinMax(a, 4, 4), 4);
  EXPECT_EQ(a.NextInt(), b.NextInt()) << "an empty range draws nothing";
  EXPECT_EQ(RandomExtensions::MinMax(a, 0.0f, 0.0f), 0.0f);
  // Moves b forward by the one double that the call on a has consumed, so the two are level again.
  b.NextDouble();
  EXPECT_EQ(a.NextInt(), b.NextInt()) << "a float range always consumes a double";
  EXPECT_EQ(RandomExtensions::ListIndex(a, 1), 0);
  EXPECT_EQ(a.NextInt(), b.NextInt());
}

TEST(RandomTest, SavedGeneratorContinuesItsSequence) {
  Random g(5);
  // One draw first, so the saved state lies inside the sequence and a copy that merely started
  // from the seed would differ.
  g.NextInt();
  Random copy = RandomExtensions::Restore(RandomExtensions::Save(g));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(copy.NextInt(), g.NextInt());
  Random untouched(5);
  // Three numbers are not a complete state, so Restore refuses them.
  EXPECT_FALSE(untouched.Restore({1, 2, 3}));
}

TEST(RandomTest, FixedSeedReplaysEveryClockGenerator) {
  Application::fixedSeed = 77;
  Random::ResetSeedCounter();
  Random first = Random::FromClock();
  Random second = Random::FromClock();
  Random::ResetSeedCounter();
  Random again = Random::FromClock();
  // The seed is global and would reach later tests. The three generators were already created with
  // it, so clearing it now does not change them.
  Application::fixedSeed.reset();
  const int32_t x = first.NextInt();
  EXPECT_EQ(x, again.NextInt());
  EXPECT_NE(x, second.NextInt()) << "generators of one run differ from each other";
}

TEST(RandomPoolTest, WeightsDecideAndNonPositiveNeverWins) {
  Random g(1);
  // The zero weight stands first on purpose: a draw of 0 must pass over it and land on 20.
  const std::vector<RandomPoolElement<int>> zeroFirst{{10, 0}, {20, 5}};
  const std::vector<RandomPoolElement<int>> allZero{{10, 0}, {20, 0}};
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(RandomPoolUtils::DrawElementFromPool(g, zeroFirst), 20);
    // With no entry able to win, the result is a default value, which is 0 for int.
    ASSERT_EQ(RandomPoolUtils::DrawElementFromPool(g, allZero), 0);
  }
  // Equal weights: the first entry also wins a draw of 0, so it comes up two times in three.
  const std::vector<RandomPoolElement<char>> even{{'A', 1}, {'B', 1}};
  std::map<char, int> counts;
  for (int i = 0; i < 30000; ++i) ++counts[RandomPoolUtils::DrawElementFromPool(g, even)];
  // Over 30000 draws the share has a standard deviation of about 0.003, so 0.02 is a wide margin
  // that still tells 2/3 from 1/2.
  EXPECT_NEAR(counts['A'] / 30000.0, 2.0 / 3.0, 0.02);
  // Weights 3 and 1: r in 0 ... 4, the first entry takes 0 to 3.
  const std::vector<RandomPoolElement<char>> uneven{{'A', 3}, {'B', 1}};
  counts.clear();
  for (int i = 0; i < 30000; ++i) ++counts[RandomPoolUtils::DrawElementFromPool(g, uneven)];
  EXPECT_NEAR(counts['A'] / 30000.0, 4.0 / 5.0, 0.02);
  EXPECT_NEAR(counts['B'] / 30000.0, 1.0 / 5.0, 0.02);
  // Weights are added as they stand, negative ones included: 3 + (-1) = 2.
  EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(std::vector<RandomPoolElement<int>>{{1, 3}, {2, -1}}), 2);
}

}  // namespace
