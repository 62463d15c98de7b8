/*
 * Drives the debug panel's gate through its widgets: taps go to the corner button and codes
 * through the input field and its submit button. A release run asks for a code after four quick
 * taps, while a development run opens and closes the panel with single taps.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/debug/DebugGate.h"
#include "game/ui/widgets/UIDebugToggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Toolkit::UIDebugToggle;

// The gate on a canvas, in a release run or a development run.
class DebugGateTest : public UiFixture {
 protected:
  UIDebugToggle* Build(bool developmentRun) {
    // Has to be set before the gate is built, since the run kind decides whether it starts locked.
    Application::isDevelopmentRun = developmentRun;
    gate = DebugGate::Build(scene->Root());
    return gate;
  }
  // The flag is global and would otherwise leak into the tests that follow.
  ~DebugGateTest() override { Application::isDevelopmentRun = false; }
  // Lets the gap pass first, then clicks, so the gap is the time since the previous tap.
  void Tap(float gap) {
    Step(1, gap);
    gate->debugToggle.Get()->GetComponent<Button>()->onClick.Invoke();
  }
  bool PanelOpen() const { return gate->lockedPanel.Get()->ActiveSelf(); }
  bool PasswordShown() const { return gate->passwordPanel.Get()->ActiveSelf(); }
  void Submit(const char* code) {
    gate->passInput.Get()->SetText(code);
    gate->passSumbitButton.Get()->onClick.Invoke();
  }

  UIDebugToggle* gate = nullptr;
};

TEST_F(DebugGateTest, ReleaseRunWithoutABuildCodeNeverOpensThePanel) {
  ASSERT_NE(Build(false), nullptr);
  ASSERT_TRUE(UIDebugToggle::BuildUnlockCode().empty()) << "the source tree holds no code";
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(gate->debugToggle.Get()->alpha, 0.0f) << "the corner is invisible";
  for (int i = 0; i < 4; ++i) Tap(0.2f);
  ASSERT_TRUE(PasswordShown()) << "four quick taps on the corner ask for the code";
  // The empty entry equals the empty build code and must still be refused: without a code nothing
  // unlocks.
  for (const char* entry : {"", "0000", "debug"}) Submit(entry);
  EXPECT_TRUE(gate->passwordLocked);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(DebugGateTest, TheBuildCodeOpensThePanelAfterFourQuickTaps) {
  ASSERT_NE(Build(false), nullptr);
  gate->password = "4711";  // what a build configured with GALE_DEBUG_UNLOCK_CODE=4711 holds
  for (int i = 0; i < 3; ++i) Tap(0.2f);
  Tap(0.4f);  // too slow: the count starts again at this tap
  EXPECT_FALSE(PasswordShown());
  // The slow tap counted as the first, so these three make four.
  for (int i = 0; i < 3; ++i) Tap(0.25f);
  ASSERT_TRUE(PasswordShown());
  Submit("4711");
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(PasswordShown());
}

TEST_F(DebugGateTest, DevelopmentRunOpensWithOneTapAndNoCode) {
  ASSERT_NE(Build(true), nullptr);
  EXPECT_FALSE(gate->passwordLocked);
  EXPECT_EQ(gate->debugToggle.Get()->alpha, 0.0f) << "the corner stays invisible for screenshots";
  Tap(1.0f);
  EXPECT_TRUE(PanelOpen());
  Tap(1.0f);
  EXPECT_FALSE(PanelOpen()) << "a second tap closes it";
}

}  // namespace
