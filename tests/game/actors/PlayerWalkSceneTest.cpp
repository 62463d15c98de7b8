// The player on a box platform, steered by scripted touches through the input controller and
// the level controller, as a finger would: it walks onto the finish target, then a shove
// sends it off the edge and it dies below the death height.
#include "tests/game/actors/PlayerSceneFixture.h"

namespace {

class PlayerWalkSceneTest : public PlayerSceneFixture {
 protected:
  PlayerWalkSceneTest() {
    Platform("Platform", {0, 0, 4}, {4, 1, 12});  // x in [-2, 2], z in [-2, 10]
    target = Target("Target", {0, 0.5f, 7}, {2, 1, 2});
    StartRun([](Character& ch) {
      ch.fallForce = 100.0f;
      ch.preventFall = true;
      ch.preventFallForwardDist = 0.5f;
      ch.preventFallForwardCount = 2.0f;
      ch.preventFallDrag = 10.0f;
    });
  }

  FinalTarget* target = nullptr;
};

TEST_F(PlayerWalkSceneTest, WalksOntoTheFinishTargetThenDiesOffTheEdge) {
  int reached = 0, died = 0;
  Hero().onReachTarget.Subscribe([&] { ++reached; });
  Hero().onDie.Subscribe([&] { ++died; });
  Step(10);  // settle on the platform

  touch.Down({360, 400});
  Step(1);
  EXPECT_TRUE(Hero().Moving);
  touch.MoveTo({360, 700});  // drag up the screen: walk along +z
  for (int i = 0; i < 600 && reached == 0; ++i) Step(1);
  touch.Up();
  Step(1);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(Hero().OnTarget.Get(), target);
  EXPECT_FALSE(Hero().Moving) << "lifting the finger stops the character";
  EXPECT_GT(Hero().transform().Position().z, 5.5f);
  Step(60);
  EXPECT_EQ(reached, 1) << "standing on it raises nothing more";
  EXPECT_FALSE(Hero().Dead);

  Hero().Push({30, 4, 0});  // shoved sideways past the edge at x = 2
  for (int i = 0; i < 300 && !Hero().Dead; ++i) Step(1);
  EXPECT_TRUE(Hero().Dead);
  EXPECT_EQ(died, 1);
  EXPECT_LT(Hero().transform().Position().y, def.deathY);
}

TEST_F(PlayerWalkSceneTest, AFingerHeldAsTheSectionEndsHaltsThePlayerUntilPlayResumes) {
  Step(10);
  touch.Down({360, 400});
  Step(1);
  touch.MoveTo({360, 700});
  Step(60);
  ASSERT_GT(Hero().body->Velocity().z, 2.0f);

  def.sectionEndingDuration = 60.0f;  // this run has no next section to win into
  core->EndSection();  // the finger stays down; the level no longer hears it
  Step(60);
  const float stopped = Hero().transform().Position().z;
  EXPECT_LT(Hero().body->Velocity().Magnitude(), 0.05f) << "it does not walk on past the target";
  Step(60);
  EXPECT_NEAR(Hero().transform().Position().z, stopped, 0.01f);

  core->GameStateMachine.SetState(&core->GS_STARTED);
  Step(60);
  EXPECT_GT(Hero().transform().Position().z, stopped + 1.0f) << "the held finger walks on in the next section";
}

}  // namespace
