#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/core/math/Quaternion.h"

namespace {

// The turn by way of the arc cosine, as it always was worked.
Quaternion TurnByArcCosine(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Quaternion::Angle(from, to);
  if (angle == 0.0f) return to;
  return Quaternion::Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// A turn that is known to finish within its allowance skips the arc cosine; the result must
// stay the one it gave, to the bit, for turns near the allowance too.
TEST(QuaternionTest, RotateTowardsGivesTheArcCosineTurnToTheBit) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), heading(-180.0f, 180.0f);
  const float allowances[] = {-5.0f, 0.0f, 1e-3f, 0.3f, 0.5f, 5.0f, 12.0f, 14.4f, 90.0f, 400.0f};
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    Quaternion a, b;
    if (i % 2 == 0) {  // upright, as characters turn, often within a step of each other
      const float h = heading(random);
      const float spread = i % 4 == 0 ? 20.0f : 180.0f;
      a = Quaternion::Euler(0.0f, h, 0.0f);
      b = Quaternion::Euler(0.0f, h + unit(random) * spread, 0.0f);
    } else {
      a = Quaternion{unit(random), unit(random), unit(random), unit(random)}.Normalized();
      b = Quaternion{unit(random), unit(random), unit(random), unit(random)}.Normalized();
    }
    for (float maxDegrees : allowances) {
      const Quaternion got = Quaternion::RotateTowards(a, b, maxDegrees);
      const Quaternion want = TurnByArcCosine(a, b, maxDegrees);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "case " << i << ", " << maxDegrees << " degrees";
      ++compared;
    }
  }
  EXPECT_EQ(compared, 40000);
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
  const Quaternion cases[] = {Quaternion::Identity(), Quaternion::Euler(10, 20, 30), Quaternion{0, 0, 0, 2}};
  for (Quaternion q : cases) {
    const Quaternion r = Quaternion::Inverse(q) * q;
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 0.0f, 1e-6f);
    EXPECT_NEAR(r.z, 0.0f, 1e-6f);
    EXPECT_NEAR(r.w, 1.0f, 1e-6f);
  }
}

}  // namespace
