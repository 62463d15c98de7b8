// Arrows toward the last enemies and elements placed over world points, seen through a
// camera at the origin looking along +z on a 540 x 960 screen (canvas 1080 x 1920).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/actors/Character.h"
#include "game/ui/screens/UIAlignToWorldPosition.h"
#include "game/ui/screens/UITargetArrow.h"
#include "game/ui/screens/WorldAlign.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Checks where the arrow stands and which way it points after one frame, for a target that is
// beside, below, in front of or behind the camera, or gone. The fixture builds the camera, a layer
// as large as the canvas and an arrow on it; Put moves the enemy and steps once, and Pos and Up
// then read the result. Positions count from the canvas centre, so x runs from -540 to 540 and y
// from -960 to 960.
class TargetArrowTest : public UiFixture {
 protected:
  TargetArrowTest() {
    MakeNode("Camera")->AddComponent<Camera>();
    RectTransform* full = Element("Layer", nullptr, {0, 0});
    full->SetAnchors({0, 0}, {1, 1});
    Node* a = MakeNode("Arrow", &full->node());
    // Kept inactive until visual and margin are set, so the arrow never runs a frame half
    // configured.
    a->SetActive(false);
    a->AddComponent<RectTransform>();
    // A child node of its own: hiding it leaves the arrow's node active, so the arrow keeps
    // updating and can show it again.
    visual = MakeNode("Visual", a);
    arrow = a->AddComponent<UITargetArrow>();
    arrow->visual = visual;
    arrow->bottomMargin = 0.1f;
    a->SetActive(true);
    enemy = MakeNode("Enemy")->AddComponent<Character>();
    arrow->target = enemy;
  }

  void Put(Vector3 p) {
    enemy->transform().SetPosition(p);
    Step();
  }
  Vector3 Pos() const { return arrow->transform().LocalPosition(); }
  Vector3 Up() const { return arrow->transform().Up(); }

  Node* visual = nullptr;
  UITargetArrow* arrow = nullptr;
  Character* enemy = nullptr;
};

TEST_F(TargetArrowTest, OffScreenTheArrowSitsOnTheEdgeAndPointsOutward) {
  Put({100, 0, 10});  // far to the right
  EXPECT_TRUE(visual->ActiveSelf());
  EXPECT_NEAR(Pos().x, 540.0f, 0.01f) << "clamped to the right edge of a 1080-wide canvas";
  EXPECT_NEAR(Up().x, 1.0f, 0.01f);

  Put({0, -100, 10});  // far below: held up at the bottom margin, pointing down
  // The margin is a share of the canvas height: 0.1 * 1920 = 192 above the bottom edge at -960
  // gives -768.
  EXPECT_NEAR(Pos().y, 0.1f * 1920.0f - 960.0f, 0.01f);
  EXPECT_NEAR(Up().y, -1.0f, 0.01f);
}

TEST_F(TargetArrowTest, OnScreenItPointsInwardOrHidesWhenOnlyOffscreen) {
  // Up and to the right of the centre but still in view, so pointing inward means both parts of Up
  // are negative.
  Put({2, 2, 10});
  Vector3 p = Pos();
  EXPECT_GT(p.x, 0.0f);
  EXPECT_GT(p.y, 0.0f);
  EXPECT_LT(Up().x, 0.0f) << "inward, toward the canvas centre";
  EXPECT_LT(Up().y, 0.0f);

  arrow->onlyOffscreen = true;
  Put({2, 2, 10});
  EXPECT_FALSE(visual->ActiveSelf());
  Put({100, 0, 10});
  EXPECT_TRUE(visual->ActiveSelf()) << "shown again once the target leaves the screen";
}

TEST_F(TargetArrowTest, ATargetBehindTheCameraLeavesTheArrowWhereItWas) {
  Put({100, 0, 10});
  Vector3 before = Pos();
  // A point behind a perspective camera projects mirrored, so following it would send the arrow to
  // a wrong side; the old position has to remain exactly.
  Put({0, 0, -10});
  EXPECT_TRUE(visual->ActiveSelf());
  EXPECT_EQ(Pos().x, before.x);
  EXPECT_EQ(Pos().y, before.y);
}

TEST_F(TargetArrowTest, NoTargetOrADeadOneHidesTheArrow) {
  Put({100, 0, 10});
  enemy->Dead = true;
  Step();
  EXPECT_FALSE(visual->ActiveSelf());
  enemy->Dead = false;
  arrow->target = nullptr;
  Step();
  EXPECT_FALSE(visual->ActiveSelf());
}

TEST_F(TargetArrowTest, AlignToWorldPositionPlacesOverThePointAndSkipsPointsBehind) {
  RectTransform* label = Element("Label", nullptr, {100, 50});
  UIUtils::AlignToWorldPosition({0, 0, 10}, *label);
  EXPECT_NEAR(label->transform().LocalPosition().x, 0.0f, 0.01f);
  EXPECT_NEAR(label->transform().LocalPosition().y, 0.0f, 0.01f);
  UIUtils::AlignToWorldPosition({0, 0, -10}, *label);
  EXPECT_NEAR(label->transform().LocalPosition().x, 0.0f, 0.01f) << "behind the camera: unchanged";

  auto* follow = label->node().AddComponent<UIAlignToWorldPosition>();
  follow->targetPosition = {100, 0, 10};
  // Makes the component place the label again as frames pass, so the second target below is
  // followed without another call.
  follow->keepAligned = true;
  Step();
  float right = label->transform().LocalPosition().x;
  EXPECT_GT(right, 540.0f) << "not clamped: the point itself is off screen";
  follow->targetPosition = {0, 0, 10};
  Step();
  EXPECT_NEAR(label->transform().LocalPosition().x, 0.0f, 0.01f);
}

}  // namespace
