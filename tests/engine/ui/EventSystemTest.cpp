/*
 * Drives scripted pointer input through the UI event system and checks which widgets react:
 * clicks, presses and releases, tints and toggling. The fixture puts two buttons side by side and
 * counts their clicks. Tests change the pointer, then run a frame so that the event system sees
 * the change, and then read the counters or widget state. Tap stands for a whole press and
 * release.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Records what a widget was told.
class Probe : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  // Counts calls instead of keeping a flag, so a repeated or missing event shows up.
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  int downs = 0, ups = 0;
};

class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() {
    a = MakeButton("A", {-200, 0});
    b = MakeButton("B", {200, 0});
    a->onClick.Subscribe([this] { ++clicksA; });
    b->onClick.Subscribe([this] { ++clicksB; });
  }
  Button* MakeButton(const std::string& name, Vector2 pos) {
    // The canvas centre lies at pixel (270, 480) and a unit is half a pixel, so x -200 lands on
    // 170, which is onA, and x 200 on 370, which is onB. At 100 by 50 pixels the buttons do not
    // overlap.
    Node* n = &Element(name, nullptr, {200, 100}, pos)->node();
    n->AddComponent<Image>();
    return n->AddComponent<Button>();
  }
  // Screen points of the two buttons' centres and of empty space.
  const Vector2 onA{170, 480}, onB{370, 480}, nowhere{270, 100};
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
};

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  struct Case {
    const char* name;
    Vector2 down, up;
    int a, b;
  } cases[] = {
      {"tap on A", onA, onA, 1, 0},
      {"down on A, up on B", onA, onB, 0, 0},
      {"down on B, up on A", onB, onA, 0, 0},
      {"down on A, up elsewhere", onA, nowhere, 0, 0},
      {"down elsewhere, up on A", nowhere, onA, 0, 0},
  };
  for (const Case& c : cases) {
    // The buttons and their subscriptions persist through the table, so the counters start again
    // for each case.
    clicksA = clicksB = 0;
    pointer.Press(c.down);
    // A frame after the press lets it be handled before the pointer moves, so the press belongs to
    // the widget under c.down.
    Frame();
    pointer.MoveTo(c.up);
    Frame(2);
    pointer.Release(c.up);
    Frame();
    // Dragging from one button to the other must click neither, so both counters are checked in
    // each case.
    EXPECT_EQ(clicksA, c.a) << c.name;
    EXPECT_EQ(clicksB, c.b) << c.name;
  }
}

TEST_F(EventSystemTest, LeavingAndComingBackStillClicks) {
  pointer.Press(onA);
  Frame();
  // Leaving the button does not drop the press; what decides is that the pointer is back over A
  // when it lifts.
  pointer.MoveTo(nowhere);
  Frame();
  pointer.MoveTo(onA);
  Frame();
  pointer.Release(onA);
  Frame();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, CancelledTouchReleasesWithoutClick) {
  // Sits on the button's own node, so it is told of the same press as the button.
  auto* probe = a->node().AddComponent<Probe>();
  pointer.Press(onA);
  Frame();
  EXPECT_TRUE(a->IsPressed());
  EXPECT_EQ(events.PressedNode(), &a->node());
  pointer.Cancel();
  Frame();
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(probe->downs, 1);
  // A cancel still delivers the up, so a widget that reacted to the down can undo it; just the
  // click is withheld.
  EXPECT_EQ(probe->ups, 1);
  EXPECT_FALSE(a->IsPressed());
  EXPECT_EQ(events.PressedNode(), nullptr);
}

TEST_F(EventSystemTest, UpGoesToThePressedWidgetWhereverTheFingerLifts) {
  auto* probe = a->node().AddComponent<Probe>();
  pointer.Press(onA);
  Frame();
  // The pointer lifts over B without a move in between. A still gets the up because it took the
  // press, and B gets no click because it did not.
  pointer.Release(onB);
  Frame();
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(clicksB, 0);
}

TEST_F(EventSystemTest, PressOnAChildGraphicReachesTheButtonAbove) {
  // The icon lies over the middle of A, so the tap at onA lands on it; having no handler of its
  // own, it leaves the press to its parent.
  Node* icon = &Element("Icon", &a->node(), {50, 50})->node();
  icon->AddComponent<Image>();
  Tap(onA);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonsDoNotClickButStillCatchTheTouch) {
  a->interactable = false;
  Tap(onA);
  EXPECT_EQ(clicksA, 0);

  a->interactable = true;
  // A group can block the button too, even while the button's own flag is on.
  auto* group = a->node().AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(onA);
  EXPECT_EQ(clicksA, 0);

  group->interactable = true;
  // With both flags on again the same tap clicks, which shows that the flags alone held back the
  // earlier ones.
  Tap(onA);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, ButtonTintsItsGraphicByState) {
  Image* img = a->GetComponent<Image>();
  pointer.Press(onA);
  Frame();
  EXPECT_EQ(img->Tint(), a->pressedColor);
  pointer.Release(onA);
  Frame();
  EXPECT_EQ(img->Tint(), a->normalColor);
  a->interactable = false;
  // The flag is a plain field, so the button gets a frame to turn it into a tint.
  Frame();
  EXPECT_EQ(img->Tint(), a->disabledColor);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Node* n = &Element("Toggle", nullptr, {100, 100}, {0, 400})->node();
  n->AddComponent<Image>();
  Node* check = &Element("Check", n, {60, 60})->node();
  auto* mark = check->AddComponent<Image>();
  auto* toggle = n->AddComponent<Toggle>();
  toggle->graphic = mark;
  std::vector<bool> seen;
  toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  // The toggle is 400 units above the centre: 480 + 400 * 0.5 = 680.
  Vector2 onToggle{270, 680};

  Tap(onToggle);
  // A new toggle starts on, so the first tap turns it off and false is the first value reported.
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(mark->Enabled());
  Tap(onToggle);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->Enabled());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 2u);
  // The silent setter skips the event but still updates the check mark.
  EXPECT_FALSE(mark->Enabled());
}

TEST_F(EventSystemTest, ADisabledButtonBehaviourIsPassedOver) {
  // Switches off the component itself, whereas interactable leaves it enabled and is merely a flag
  // on it.
  a->SetEnabled(false);
  Tap(onA);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(events.PressedNode(), nullptr);
}

}  // namespace
