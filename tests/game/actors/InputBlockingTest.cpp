/*
 * Lays out a button, a plain image and an input blocker, drops a scripted touch on one of them,
 * and checks what the input controller raises on that frame. A touch passes from the scripted
 * source through the input system to the controller, which asks whether the point is blocked
 * before it starts a drag. The fixture's subscriptions write the controller's events into one
 * list, so a blocked touch shows as a cancel and a free one as a down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/actors/InputController.h"
#include "game/ui/framework/UIInputBlocker.h"
#include "game/ui/framework/UIUtils.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class InputBlockingTest : public UiFixture {
 protected:
  InputBlockingTest() {
    Input::Reset();
    loop->AddSystem(input);
    RectTransform* button = Element("Button", nullptr, {200, 200});  // the screen's centre
    button->node().AddComponent<Image>();
    button->node().AddComponent<Button>();
    Element("Label", nullptr, {200, 200}, {0, 400})->node().AddComponent<Image>();  // above it
    RectTransform* blocker = Element("Blocker", nullptr, {200, 200}, {0, -400});   // below it
    blocker->node().AddComponent<Image>();
    blocker->node().AddComponent<Toolkit::UIInputBlocker>();
    controller = MakeNode("Input")->AddComponent<InputController>();
    controller->onInputDown.Subscribe([this] { calls.push_back("down"); });
    controller->onInputCancel.Subscribe([this] { calls.push_back("cancel"); });
  }
  // Input holds static state, so it is cleared here as well as at the start, or a touch still held
  // would leak into the next test.
  ~InputBlockingTest() override { Input::Reset(); }

  InputSystem input;
  ScriptedTouches touch{input};
  InputController* controller = nullptr;
  std::vector<std::string> calls;
};

TEST_F(InputBlockingTest, ATouchBeginningOverAButtonStartsNothing) {
  EXPECT_TRUE(Toolkit::UIUtils::IsInputBlocked({270, 480}));
  EXPECT_FALSE(Toolkit::UIUtils::IsInputBlocked({270, 680})) << "a plain image does not block";
  touch.Down({270, 480});
  Step();
  // A blocked touch looks to listeners like a frame without any touch: a cancel and no down.
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(controller->downValid());
}

TEST_F(InputBlockingTest, ATouchBeginningOverAnInputBlockerStartsNothing) {
  // This point lies 200 px under the button's centre at y 480, though the blocker sits 400 layout
  // units lower: touch pixels and layout units differ in scale.
  EXPECT_TRUE(Toolkit::UIUtils::IsInputBlocked({270, 280}));
  touch.Down({270, 280});
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(controller->downValid());
}

TEST_F(InputBlockingTest, ATouchBeginningOverAPlainImageReachesTheGame) {
  touch.Down({270, 680});
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"down"});
}

}  // namespace
