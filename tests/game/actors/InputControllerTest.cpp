/*
 * Drives an input controller with scripted fingers and checks the down, move, up and cancel events
 * it raises, and how a finger's offset from a reference point becomes direction and strength. A
 * test queues touches and then runs one frame, in which the input system passes them on and the
 * controller raises its events. The recorded calls and moves cover just that frame. A last test
 * hangs a virtual joystick on the same controller and checks its drawn parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "game/actors/InputController.h"
#include "game/actors/VirtualJoystick.h"
#include "tests/support/SceneFixture.h"

namespace {

// Records the routing the level controller would receive, one line per call.
class InputControllerTest : public SceneFixture {
 protected:
  InputControllerTest() {
    Input::Reset();
    // The controller's ratios are fractions of the screen height, so 2000 turns 0.5 into 1000 px
    // and 0.1 into 200 px.
    Screen::height = 2000;
    loop->AddSystem(input);
    controller = MakeNode("Input")->AddComponent<InputController>();
    controller->maxScreenRatio = 0.5f;  // 1000 px for full strength
    // With no dead zone, strength is simply the offset divided by 1000 px.
    controller->deadZoneRatio = 0.0f;
    controller->outsideDeadZoneRatio = 0.1f;  // 200 px
    controller->onInputDown.Subscribe([this] { calls.push_back("down"); });
    controller->onInputMove.Subscribe([this](Vector2 v) { moves.push_back(v); });
    controller->onInputUp.Subscribe([this] { calls.push_back("up"); });
    controller->onInputCancel.Subscribe([this] { calls.push_back("cancel"); });
  }
  ~InputControllerTest() override {
    Input::Reset();
    Screen::Reset();
  }

  // The lists are emptied before the step, so a check afterwards sees one frame's events and none
  // from earlier frames.
  void Frame() {
    calls.clear();
    moves.clear();
    Step(1);
  }

  void EnableJoystickSetting() {
    // The controller asks this callback when a touch begins; a true answer switches followFinger
    // off for the drag.
    controller->joystickSetting = [] { return true; };
  }

  InputSystem input;
  ScriptedTouches touch{input};
  InputController* controller = nullptr;
  std::vector<std::string> calls;
  std::vector<Vector2> moves;
};

TEST_F(InputControllerTest, FollowedFingerDragsTheReferenceButTheFrameUsesTheFullOffset) {
  touch.Down({300, 400});
  Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"down"});
  EXPECT_TRUE(controller->downValid());
  touch.MoveTo({300, 900});  // 500 px up
  Frame();
  // The reference trails the finger by at most 200 px, hence 900 - 200 = 700. The strength below
  // is still taken from the reference before it was dragged: 900 - 400 = 500 px, and 500 / 1000 =
  // 0.5.
  EXPECT_EQ(controller->refMouse(), Vector2(300, 700)) << "200 px behind the finger";
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], Vector2(0, 1)) << "always full speed in the finger's direction";
  EXPECT_NEAR(controller->lastMove().y, 0.5f, 1e-5f) << "strength of the 500 px offset";
}

TEST_F(InputControllerTest, WithTheJoystickSettingTheReferenceStaysAndStrengthSaturates) {
  EnableJoystickSetting();
  controller->alwaysMaxSpeed = false;
  touch.Down({300, 400});
  Frame();
  EXPECT_FALSE(controller->followFinger);
  touch.MoveTo({300 + 1500, 400});
  Frame();
  EXPECT_EQ(controller->refMouse(), Vector2(300, 400));
  ASSERT_EQ(moves.size(), 1u);
  // 1500 px over 1000 px would give 1.5. With alwaysMaxSpeed off the strength scales the vector,
  // so without the clamp the move would be longer than 1.
  EXPECT_EQ(moves[0], Vector2(1, 0)) << "scaled vector, strength clamped to 1";
}

TEST_F(InputControllerTest, ReleaseSendsUpAndASystemCancelSendsCancel) {
  touch.Down({100, 100});
  Frame();
  touch.Up();
  Frame();
  // The release frame carries the up alone; the cancel of touchless frames does not join it.
  EXPECT_EQ(calls, std::vector<std::string>{"up"});
  EXPECT_FALSE(controller->downValid());

  touch.Down({100, 100});
  Frame();
  touch.Cancel();
  Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(controller->downValid());
}

TEST_F(InputControllerTest, NoTouchAndApplicationPauseCancel) {
  Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"}) << "every frame without a touch";
  touch.Down({100, 100});
  Frame();
  // The pause callback is called directly, outside Frame, so the down of the last frame has to be
  // cleared by hand.
  calls.clear();
  controller->OnApplicationPause(true);
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(controller->downValid());
}

TEST_F(InputControllerTest, ASecondFingerChangesNothing) {
  touch.Down({100, 100}, 0);
  Frame();
  touch.Down({600, 600}, 1);
  touch.MoveTo({900, 1200}, 1);
  Frame();
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(moves.size(), 1u);
  // A move is still raised while the finger rests, with a zero vector. Had the second finger been
  // followed, this would point towards (900, 1200).
  EXPECT_EQ(moves[0], Vector2::Zero()) << "touch 0 has not moved";
  EXPECT_EQ(controller->refMouse(), Vector2(100, 100));
}

TEST_F(InputControllerTest, JoystickKnobFollowsTheOffsetAndReturnsOnRelease) {
  Node* ui = MakeNode("Joystick");
  // The node stays inactive until the references below are set, so the joystick does not wake with
  // them empty.
  ui->SetActive(false);
  auto* base = ui->AddComponent<RectTransform>();
  base->SetSize({200, 200});
  Node* knobNode = ui->CreateChild("Tip");
  auto* knob = knobNode->AddComponent<RectTransform>();
  Node* fxNode = ui->CreateChild("Fx");
  auto* fx = fxNode->AddComponent<RectTransform>();
  auto* stick = ui->AddComponent<VirtualJoystick>();
  stick->inputController = controller;
  stick->joystick = base;
  stick->tip = knob;
  stick->fx = fx;
  ui->SetActive(true);
  touch.Down({300, 400});
  Frame();
  touch.MoveTo({300, 650});  // a quarter of full strength, straight up
  Frame();
  // Half of the base's width of 200.
  EXPECT_EQ(stick->radius, 100.0f);
  // The finger is 250 px above the reference, a strength of 250 / 1000 = 0.25, and 0.25 of the
  // radius of 100 puts the knob at 25. The knob thus shows the strength, not the full-speed vector
  // sent as the move.
  EXPECT_NEAR(knobNode->transform.LocalPosition().y, 25.0f, 1e-3f);
  EXPECT_TRUE(fxNode->ActiveSelf());
  // The effect turns about z by the angle from +x, so straight up is 90 degrees.
  EXPECT_NEAR(fxNode->transform.LocalEulerAngles().z, 90.0f, 1e-2f);
  touch.Up();
  Frame();
  EXPECT_EQ(knobNode->transform.LocalPosition(), Vector3::Zero());
  EXPECT_FALSE(fxNode->ActiveSelf());
}

}  // namespace
