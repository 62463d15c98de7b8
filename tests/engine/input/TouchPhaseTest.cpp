/*
 * Feeds scripted mouse, finger, focus and back key events to the input system and checks the touch
 * phase that each following frame reports. Events queue up between frames, Next steps one frame
 * and reads the first touch, and a press and its end are spread over separate frames so that game
 * code polling once a frame misses neither.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "tests/support/SceneFixture.h"

class TouchPhaseTest : public SceneFixture {
 protected:
  TouchPhaseTest() {
    // Input is static and outlives the fixture, so it is reset here and in the destructor; a touch
    // still held would otherwise show up in the next test.
    Input::Reset();
    loop->AddSystem(input);
  }
  ~TouchPhaseTest() override { Input::Reset(); }

  // The first touch's phase after one more frame, or none.
  std::optional<TouchPhase> Next() {
    Step(1);
    const Touch* t = Input::FirstTouch();
    return t ? std::optional<TouchPhase>(t->phase) : std::nullopt;
  }

  InputSystem input;
  // Built from input, so it must stay declared after it.
  ScriptedTouches script{input};
};

TEST_F(TouchPhaseTest, MouseSequenceGivesEveryPhaseInOrder) {
  script.MouseDown({100, 200});
  EXPECT_EQ(Next(), TouchPhase::BEGAN);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::FirstTouch()->position, Vector2(100, 200));
  EXPECT_EQ(Next(), TouchPhase::STATIONARY);
  EXPECT_FALSE(Input::GetMouseButtonDown());
  script.MouseMove({130, 240});
  EXPECT_EQ(Next(), TouchPhase::MOVED);
  // (130, 240) less (100, 200), the movement since the frame before.
  EXPECT_EQ(Input::FirstTouch()->deltaPosition, Vector2(30, 40));
  EXPECT_EQ(Next(), TouchPhase::STATIONARY);
  script.MouseUp();
  EXPECT_EQ(Next(), TouchPhase::ENDED);
  EXPECT_TRUE(Input::GetMouseButtonUp());
  // The release carries no position of its own, so the touch ends where it last moved to.
  EXPECT_EQ(Input::FirstTouch()->position, Vector2(130, 240));
  EXPECT_EQ(Next(), std::nullopt);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchPhaseTest, FocusLossCancelsTheHeldTouch) {
  script.MouseDown({10, 10});
  script.MouseMove({20, 20});
  EXPECT_EQ(Next(), TouchPhase::BEGAN) << "moves in the frame of the press keep it BEGAN";
  script.LoseFocus();
  EXPECT_EQ(Next(), TouchPhase::CANCELLED);
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(Next(), std::nullopt);
  script.MouseUp();  // the release that follows a cancel changes nothing
  EXPECT_EQ(Next(), std::nullopt);
}

TEST_F(TouchPhaseTest, PressAndReleaseInOneFrameStillShowBothPhases) {
  script.MouseDown({50, 50});
  script.MouseUp();
  // Three events wait at once, and each of the next three frames takes one phase from them.
  script.MouseDown({60, 60});
  EXPECT_EQ(Next(), TouchPhase::BEGAN);
  EXPECT_EQ(Next(), TouchPhase::ENDED);
  EXPECT_EQ(Next(), TouchPhase::BEGAN);
  EXPECT_EQ(Input::FirstTouch()->position, Vector2(60, 60));
}

TEST_F(TouchPhaseTest, FocusLossInThePressFrameCancelsNextFrame) {
  script.Down({5, 5});
  // The press frame still reports BEGAN, so the cancel has to wait a frame.
  script.LoseFocus();
  EXPECT_EQ(Next(), TouchPhase::BEGAN);
  EXPECT_EQ(Next(), TouchPhase::CANCELLED);
}

TEST_F(TouchPhaseTest, SecondFingerIsReportedButNeverBecomesTheFirst) {
  script.Down({100, 100}, 0);
  Step(1);
  script.Down({300, 300}, 1);
  Step(1);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::BEGAN);

  // The second finger moves in the frame the first one lifts, to show that its position does not
  // leak into the first touch.
  script.MoveTo({320, 330}, 1);
  script.Up(0);
  EXPECT_EQ(Next(), TouchPhase::ENDED);
  EXPECT_EQ(Input::FirstTouch()->position, Vector2(100, 100)) << "released where that finger was";
  EXPECT_EQ(Next(), std::nullopt) << "the second finger does not take the first one's place";
  script.MoveTo({310, 300}, 1);
  EXPECT_EQ(Next(), std::nullopt);
  script.Up(1);
  // One frame reports the end of the touch and one more sees it gone.
  Step(2);
  script.Down({200, 200}, 1);
  EXPECT_EQ(Next(), TouchPhase::BEGAN) << "after all fingers are up, a new finger is the first";
  EXPECT_EQ(Input::FirstTouch()->position, Vector2(200, 200));
}

TEST_F(TouchPhaseTest, SystemCancelIsNotARelease) {
  script.Down({1, 1});
  Step(1);
  script.Cancel();
  EXPECT_EQ(Next(), TouchPhase::CANCELLED);
}

TEST_F(TouchPhaseTest, BackKeyCountsForOneFrame) {
  script.PressBack();
  Step(1);
  EXPECT_TRUE(Input::BackKeyDown());
  Step(1);
  EXPECT_FALSE(Input::BackKeyDown());
}
