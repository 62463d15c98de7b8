/*
 * Checks a camera rig that Setup ties to a character: it snaps there at once, then glides after it
 * by damped steps while staying at height 0. The fixture's hero is kinematic, so it moves only
 * when a test places it and gravity cannot disturb the expected positions. Tests of the follow
 * call Setup first and then advance frames; the push tests also watch the firePush flag.
 */
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Time.h"
#include "game/actors/CamController.h"
#include "game/actors/SmoothDamp.h"
#include "tests/game/actors/ActorsFixture.h"

namespace {

class CamControllerTest : public ActorsFixture {
 protected:
  CamControllerTest() {
    cam = MakeNode("Rig")->AddComponent<CamController>();
    hero = MakeCharacter("Hero", {3, 0, 4}, [](Character&) {}, false);
    hero->body->SetKinematic(true);
  }
  CamController* cam = nullptr;
  Character* hero = nullptr;
};

TEST_F(CamControllerTest, SetupSnapsToTheNewPlayerWithoutGlide) {
  cam->posVelocity = {5, 0, 5};
  cam->Setup(*hero);
  EXPECT_EQ(cam->transform().Position(), Vector3(3, 0, 4));
  EXPECT_EQ(cam->posVelocity, Vector3::Zero());
  Step(1);
  EXPECT_EQ(cam->transform().Position(), Vector3(3, 0, 4));
}

TEST_F(CamControllerTest, CoversAboutSixtyPercentOfAJumpInSmoothTimeWithoutOvershoot) {
  cam->Setup(*hero);
  hero->transform().SetPosition({4, 2, 4});  // a 1-unit jump on the ground plane
  float maxX = 0.0f;
  Step(12);  // 0.2 s
  // A critically damped spring covers 1 - 3e^-2, about 0.594, of the gap in one smooth time, hence
  // 0.6 with 0.05 to spare.
  EXPECT_NEAR(cam->transform().Position().x - 3.0f, 0.6f, 0.05f);
  EXPECT_EQ(cam->transform().Position().y, 0.0f) << "the rig stays at height 0";
  for (int i = 0; i < 120; ++i) {
    Step(1);
    maxX = std::max(maxX, cam->transform().Position().x);
  }
  EXPECT_LE(maxX, 4.0f);
  EXPECT_NEAR(cam->transform().Position().x, 4.0f, 1e-3f);
}

TEST_F(CamControllerTest, WithoutAnAnimatorFirePushDoesNotAimAhead) {
  cam->firePushTargetDelta = 3.0f;
  cam->Setup(*hero);
  cam->FirePush();
  EXPECT_FALSE(cam->firePush);
  Step(120);
  EXPECT_NEAR(cam->transform().Position().z, 4.0f, 1e-3f);
}

TEST_F(CamControllerTest, ThePushViewsEndEventEndsThePush) {
  // Raised by hand, because FirePush leaves the flag down on a rig without an Animator.
  cam->firePush = true;
  auto* receiver = cam->node().GetComponent<AnimationEventReceiver>();
  ASSERT_NE(receiver, nullptr);
  AnimationEvent end;
  end.functionName = "EndFirePush";
  EXPECT_EQ(receiver->Deliver(end), 1);
  EXPECT_FALSE(cam->firePush);
}

TEST_F(CamControllerTest, SmoothDampWithAZeroStepStaysPut) {
  Vector3 v{};
  EXPECT_EQ(SmoothDamp::Step({1, 0, 0}, {2, 0, 0}, v, 0.2f, 0.0f), Vector3(1, 0, 0));
}

}  // namespace
