/*
 * Checks how frame time is turned into fixed steps, first on the accumulator alone and then
 * through the whole loop with a counting behaviour. Time left over from a frame carries into the
 * next, unless the cap cut it off.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

class StepCounter : public Behaviour {
 public:
  int fixed = 0;
  float fixedDelta = 0.0f;
  void FixedUpdate() override {
    ++fixed;
    // While fixed steps run, deltaTime holds the fixed step, not the frame's length.
    fixedDelta = Time::deltaTime;
  }
};

TEST(FixedStepAccumulatorTest, OwesWholeStepsAndCapsSlowFrames) {
  FixedStepAccumulator acc;
  acc.Configure(0.02f, 4);
  EXPECT_EQ(acc.Advance(0.01f), 0);
  EXPECT_EQ(acc.Advance(0.01f), 1);
  EXPECT_EQ(acc.Advance(0.05f), 2);  // 0.05 owed 2, 0.01 left
  EXPECT_EQ(acc.Advance(0.01f), 1);
  EXPECT_EQ(acc.Advance(1.0f), 4) << "capped";
  EXPECT_EQ(acc.Advance(0.0f), 0) << "the dropped time is not owed later";
}

using FrameLoopTest = SceneFixture;

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
  auto* c = MakeNode("N")->AddComponent<StepCounter>();
  loop->ConfigureFixedStep(0.02f, 8);
  Step(60, 1.0f / 60.0f);
  // One second at 0.02 s a step; the tolerance allows for float rounding.
  EXPECT_NEAR(c->fixed, 50, 1);
  EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
  Time::timeScale = 0.0f;
  const int before = c->fixed;
  Step(60, 1.0f / 60.0f);
  EXPECT_EQ(c->fixed, before);
  EXPECT_NEAR(Time::unscaledTime, 2.0f, 1e-3f);
  EXPECT_NEAR(Time::time, 1.0f, 1e-3f);
}

}  // namespace
