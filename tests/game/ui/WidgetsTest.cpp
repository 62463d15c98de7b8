/*
 * Runs the counter, the gauge, the flight to a target, the hold button and the debug gate on a
 * live canvas with frames of known length. Each test builds its widget from plain elements, sets
 * its delays and speeds, triggers it and steps the clock, then compares the result with a value
 * worked out from those numbers. The frame length therefore matters: changing a step count or a
 * speed alone moves the expected values. The gate tests mostly call its methods directly instead
 * of sending touches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIDebugToggle.h"
#include "game/ui/widgets/UIHoldButton.h"
#include "game/ui/widgets/UIIncrementableCounter.h"
#include "game/ui/widgets/UIIncrementableGauge.h"
#include "game/ui/widgets/UIMoveToTarget.h"
#include "tests/game/ui/MenusFixture.h"

namespace {

using namespace Toolkit;

class WidgetsTest : public MenusFixture {
 protected:
  // The controller has both triggers but no transition that would use one up. A trigger that the
  // counter raises therefore stays set until the counter itself clears it, which lets a test read
  // it later.
  WidgetsTest() {
    EXPECT_TRUE(db.LoadTexts({{"t/Counter", R"({ "$type": "AnimatorController", "parameters": [
        { "name": "Increment", "type": "trigger" }, { "name": "Decrement", "type": "trigger" } ],
        "defaultState": "Idle", "states": [ { "name": "Idle", "clip": "t/Show" } ] })"}}));
    menusNode->SetActive(true);
  }
  // A counter writing to a label through a text wrapper.
  UIIncrementableCounter* Counter(Text*& label) {
    // Label, wrapper and counter share one node. The caller gets the label back through the
    // reference, to read the text that finally shows.
    RectTransform* rt = Element("Counter", nullptr, {400, 100});
    label = rt->node().AddComponent<Text>();
    auto* counter = rt->node().AddComponent<UIIncrementableCounter>();
    counter->text = rt->node().AddComponent<TextWrapper>();
    return counter;
  }
  // Advances the clocks to `seconds` after the start of the test, in frames of 1/100 s.
  void At(float seconds) {
    while (Time::unscaledTime < start + seconds - 1e-4f) Step(1, 0.01f);
  }
  // Taken when the fixture is built. A test that measures from a later moment sets it again first,
  // as the counter test does just before it gives the target.
  float start = Time::unscaledTime;
};

TEST_F(WidgetsTest, CounterWaitsItsDelayThenCountsOverItsDuration) {
  Text* label = nullptr;
  UIIncrementableCounter* counter = Counter(label);
  counter->delay = 0.5f;
  counter->incDuration = 1.0f;
  Animator* anim = counter->node().AddComponent<Animator>();
  anim->SetController(db.Get<AnimatorController>("t/Counter"));
  counter->animator = anim;
  counter->Init(0);
  start = Time::unscaledTime;
  counter->SetTargetValue(100);
  EXPECT_TRUE(anim->GetTrigger(Animator::StringToHash("Increment")));
  EXPECT_FALSE(anim->GetTrigger(Animator::StringToHash("Decrement")));
  At(0.5f);
  EXPECT_EQ(counter->CurrentValue(), 0);
  // The first half second is the delay, so half of the one-second count has passed: 100 * 0.5 =
  // 50. One frame of 0.01 s moves the value by 1, which is the tolerance.
  At(1.0f);
  EXPECT_NEAR(static_cast<double>(counter->CurrentValue()), 50.0, 1.0);
  EXPECT_EQ(label->text, std::to_string(counter->CurrentValue()));
  const float changed = counter->lastTargetChangeTime;
  counter->SetTargetValue(100);
  EXPECT_EQ(counter->lastTargetChangeTime, changed) << "the same target again changes nothing";
  const int64_t shown = counter->CurrentValue();
  counter->SetTargetValue(10);
  EXPECT_TRUE(anim->GetTrigger(Animator::StringToHash("Decrement")));
  // No transition consumed the earlier Increment, so it is clear only because the counter resets
  // the opposite trigger when the direction turns.
  EXPECT_FALSE(anim->GetTrigger(Animator::StringToHash("Increment")));
  EXPECT_EQ(counter->lastTargetChangeValue, shown) << "the count restarts from what shows";
  // Two seconds, enough for the delay of 0.5 s and the count of 1 s, which both start over with
  // the new target.
  Step(200, 0.01f);
  EXPECT_EQ(counter->CurrentValue(), 10);
}

TEST_F(WidgetsTest, CounterRunsWhileTheGameIsPausedAndFormatsItsValue) {
  Text* label = nullptr;
  UIIncrementableCounter* counter = Counter(label);
  counter->strFormat = "{0}/5";
  counter->incDuration = 0.5f;
  counter->Init(0);
  // The counter must run on unscaled time to reach 3 here. The scale is static, so it is put back
  // before the checks and cannot slow down a later test.
  Time::timeScale = 0.0f;
  counter->SetTargetValue(3);
  Step(60);
  Time::timeScale = 1.0f;
  EXPECT_EQ(counter->CurrentValue(), 3);
  EXPECT_EQ(label->text, "3/5");
}

TEST_F(WidgetsTest, GaugeClampsItsTargetAndMovesAtItsSpeeds) {
  RectTransform* bar = Element("Bar", nullptr, {400, 40});
  auto* gauge = bar->node().AddComponent<UIIncrementableGauge>();
  RectTransform* fill = Element("Fill", &bar->node(), {0, 0});
  fill->SetAnchors({0, 0}, {0, 1});
  Image* image = fill->node().AddComponent<Image>();
  gauge->gaugeRect = fill;
  gauge->gaugeImage = image;
  // The image gets the gauge's value times this ratio: at 0.6 its fill amount is 0.6 * 0.5 = 0.3,
  // while the anchor of the fill rectangle follows the value itself.
  gauge->imageMaxFillRatio = 0.5f;
  gauge->incSpeed = 2.0f;
  gauge->decSpeed = 1.0f;
  gauge->SetTargetValue(1.5f, 0);
  EXPECT_EQ(gauge->targetValue, 1.0f);
  Step(15, 0.02f);  // 0.3 s at 2 a second
  EXPECT_NEAR(gauge->CurrentValue(), 0.6f, 1e-4f);
  EXPECT_NEAR(fill->AnchorMax().x, 0.6f, 1e-4f);
  EXPECT_NEAR(image->fillAmount, 0.3f, 1e-4f) << "the image stands for a full gauge at its max ratio";
  // Jumps to the value without stepping any frame, which gives the fall below a known start at a
  // full bar.
  gauge->QuickResetToLevel(0, 1.0f);
  EXPECT_EQ(gauge->CurrentValue(), 1.0f);
  gauge->SetTargetValue(0.5f, 0);
  Step(25, 0.02f);  // 0.5 s at 1 a second
  EXPECT_NEAR(gauge->CurrentValue(), 0.5f, 1e-4f);
}

TEST_F(WidgetsTest, GaugeFillsOncePerLevelItRises) {
  auto* gauge = Element("Bar", nullptr, {400, 40})->node().AddComponent<UIIncrementableGauge>();
  gauge->levelincSpeed = 10.0f;
  gauge->incSpeed = 10.0f;
  // Level 2 at 0.3 from an empty level 0 means two full bars and then 0.3 of a third: 2.3 bars at
  // 10 a second, roughly 23 frames of 0.01 s.
  gauge->SetTargetValue(0.3f, 2);
  int fills = 0;
  float last = 0.0f;
  // The limit of 200 frames only ends the loop if the gauge never arrives. The exact comparison
  // with 0.3f relies on the gauge landing on its target instead of stopping near it.
  for (int i = 0; i < 200 && (gauge->currentLevel != 2 || gauge->CurrentValue() != 0.3f); ++i) {
    Step(1, 0.01f);
    if (gauge->CurrentValue() < last) ++fills;  // fell back to 0 after a full bar
    last = gauge->CurrentValue();
  }
  EXPECT_EQ(fills, 2);
  EXPECT_EQ(gauge->currentLevel, 2);
  EXPECT_FLOAT_EQ(gauge->CurrentValue(), 0.3f);
}

TEST_F(WidgetsTest, MoveToTargetEndsOneFlightOnceAtWhereTheTargetStood) {
  RectTransform* target = Element("Target", nullptr, {50, 50}, {300, 600});
  RectTransform* coin = Element("Coin", nullptr, {50, 50}, {-200, -400});
  // Inactive while it is configured, so the move that starts on enabling already has its target,
  // delay and duration.
  coin->node().SetActive(false);
  auto* move = coin->node().AddComponent<UIMoveToTarget>();
  move->target = target;
  move->animDuration = 0.5f;
  move->initialDelay = 0.1f;
  int done = 0;
  move->onMoveDone.Subscribe([&] { ++done; });
  coin->node().SetActive(true);  // the enable and the first frame both ask for a move
  Step(10);
  // Asked for in the middle of the flight. It must neither restart the move nor add a second end,
  // so done is still 1 after the landing.
  move->StartMove();
  EXPECT_TRUE(move->IsMoving());
  Step(60);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(coin->AnchoredPosition().x, 300.0f, 0.01f);
  EXPECT_NEAR(coin->AnchoredPosition().y, 600.0f, 0.01f);
  // The coin has landed and stays where it is. Only the next StartMove reads the new place of the
  // target.
  target->SetAnchoredPosition({0, 0});
  move->StartMove();
  Step(60);
  EXPECT_EQ(done, 2) << "a new request after the end flies again";
  EXPECT_NEAR(coin->AnchoredPosition().x, 0.0f, 0.01f);
}

TEST_F(WidgetsTest, HoldButtonFiresOncePerPressLongerThanItsDuration) {
  RectTransform* rt = Element("Hold", nullptr, {300, 300});
  rt->node().AddComponent<Image>();
  auto* hold = rt->node().AddComponent<UIHoldButton>();
  hold->holdDuration = 0.5f;
  int holds = 0;
  hold->onHold.Subscribe([&] { ++holds; });
  pointer.Press({270, 480});
  Frame(25);  // 0.42 s
  // The release must clear the time held so far. Without that, these 25 frames and the next 29
  // would add up to 0.9 s and fire in the second press too early.
  pointer.Release();
  Frame();
  EXPECT_EQ(holds, 0) << "released before the duration";
  pointer.Press({270, 480});
  Frame(30);  // the press began in the first of these frames: 29/60 s held
  EXPECT_EQ(holds, 0);
  Frame(2);  // 31/60 s: past the duration
  EXPECT_EQ(holds, 1);
  Frame(30);  // held twice as long
  EXPECT_EQ(holds, 1);
  pointer.Release();
  Frame();
  EXPECT_EQ(holds, 1);
}

// The gate with its panels, as the testers' scene has it.
class DebugToggleTest : public WidgetsTest {
 protected:
  DebugToggleTest() {
    RectTransform* button = Element("Toggle", nullptr, {200, 200});
    button->node().AddComponent<Image>();
    button->node().AddComponent<Button>();
    group = button->node().AddComponent<CanvasGroup>();
    passwordPanel = MakeNode("PasswordPanel", canvasNode);
    unlockedPanel = MakeNode("Panel", canvasNode);
    input = Element("Input", nullptr, {400, 100}, {0, 400})->node().AddComponent<InputField>();
    Node* host = MakeNode("Gate", canvasNode);
    // The host is inactive while the gate gets its references, so they are all set when it is
    // enabled at the end.
    host->SetActive(false);
    gate = host->AddComponent<UIDebugToggle>();
    gate->debugToggle = group;
    gate->passwordPanel = passwordPanel;
    // The gate's lockedPanel is the panel that opens once the password is right; the fixture calls
    // the same node unlockedPanel.
    gate->lockedPanel = unlockedPanel;
    gate->passInput = input;
    host->SetActive(true);
  }
  // Lets one frame of the given length pass and then clicks, so gap is the time since the previous
  // tap.
  void TapToggle(float gap) {
    Step(1, gap);
    gate->ToggleClicked();
  }

  CanvasGroup* group = nullptr;
  Node* passwordPanel = nullptr;
  Node* unlockedPanel = nullptr;
  InputField* input = nullptr;
  UIDebugToggle* gate = nullptr;
};

TEST_F(DebugToggleTest, FourQuickTapsOpenThePasswordPanelOfAnInvisibleButton) {
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(passwordPanel->ActiveSelf());
  for (int i = 0; i < 3; ++i) TapToggle(0.2f);
  EXPECT_FALSE(passwordPanel->ActiveSelf()) << "three taps do nothing";
  // This tap counts as the first of a new series. The two after it make three, and the one at 0.25
  // s is the fourth and opens the panel. A gap of 0.25 s is thus still quick enough, while 0.3 s
  // is not.
  TapToggle(0.3f);  // too slow: the count restarts here
  for (int i = 0; i < 2; ++i) TapToggle(0.2f);
  EXPECT_FALSE(passwordPanel->ActiveSelf());
  TapToggle(0.25f);
  EXPECT_TRUE(passwordPanel->ActiveSelf());
  EXPECT_FALSE(unlockedPanel->ActiveSelf());
  EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(DebugToggleTest, WithoutABuildCodeNoEntryUnlocks) {
  ASSERT_TRUE(UIDebugToggle::BuildUnlockCode().empty()) << "the source tree holds no code";
  ASSERT_EQ(gate->password, "");
  // The lock is checked after each entry, so a failure names the text that got through; the panel
  // is checked once after the loop.
  for (const char* entry : {"", "0000", "password"}) {
    input->SetText(entry);
    gate->SubmitPassword();
    EXPECT_TRUE(gate->passwordLocked) << entry;
  }
  EXPECT_FALSE(unlockedPanel->ActiveSelf());
}

TEST_F(DebugToggleTest, TheBuildCodeUnlocksThePanelAndOnlyIt) {
  gate->password = "4711";  // what a build configured with GALE_DEBUG_UNLOCK_CODE=4711 holds
  input->SetText("4710");
  gate->SubmitPassword();
  EXPECT_TRUE(gate->passwordLocked);
  input->SetText("4711");
  gate->SubmitPassword();
  EXPECT_FALSE(gate->passwordLocked);
  EXPECT_TRUE(unlockedPanel->ActiveSelf());
  EXPECT_FALSE(passwordPanel->ActiveSelf());
  // Once unlocked, a single click opens or closes the panel; the four quick taps are no longer
  // needed.
  gate->ToggleClicked();
  EXPECT_FALSE(unlockedPanel->ActiveSelf()) << "a tap on the visible toggle closes it";
  EXPECT_EQ(group->alpha, 1.0f) << "unlocked, the toggle stays visible";
  gate->ToggleClicked();
  EXPECT_TRUE(unlockedPanel->ActiveSelf()) << "one tap opens it again";
}

}  // namespace
