/*
 * Checks curve values between and beyond the keys, and that edits keep the keys in time order and
 * answer the index where the key ended up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/data/AnimationCurve.h"

namespace {

TEST(AnimationCurveTest, HermiteSegmentsHoldEndsAndFollowTangents) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(3), 4);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  // An infinite tangent makes the segment a step, so just before the second key it still reads 1.
  AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
}

TEST(AnimationCurveTest, KeysStaySortedWhenEdited) {
  AnimationCurve c;
  EXPECT_EQ(c.Evaluate(3), 0);
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 99), -1) << "one key per time";
  // Key 0 moves from time 0 to 2, past the key at 1, and so becomes index 1.
  EXPECT_EQ(c.MoveKey(0, {2, 20, 0, 0}), 1);
  EXPECT_FLOAT_EQ(c.Keys()[0].time, 1);
  c.RemoveKey(0);
  EXPECT_EQ(c.Length(), 1u);
  EXPECT_FLOAT_EQ(c.Evaluate(0), 20);
}

}  // namespace
