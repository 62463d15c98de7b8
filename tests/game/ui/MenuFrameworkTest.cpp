/*
 * Checks the menu framework on a live canvas, with menus built in code. A test makes and
 * configures its menus while their root node is inactive, then calls Open, which lets the
 * controller find them, hide them and show the default one if there is one. From there it shows,
 * hides or goes back, and compares the controller's popupStack and the recorded events with what
 * should be left. The last test needs no canvas: it loads a broken asset into a database alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "game/ui/framework/UIConfirmPopup.h"
#include "game/ui/framework/UIMessagePopup.h"
#include "game/ui/UIRootController.h"
#include "tests/game/ui/MenusFixture.h"

namespace {

using Toolkit::UIMenuBase;

class MenuFrameworkTest : public MenusFixture {
 protected:
  // Input is reached through static calls, so its state would outlive a test. Clearing it on both
  // sides keeps touches and keys from passing between tests.
  MenuFrameworkTest() { Input::Reset(); }
  ~MenuFrameworkTest() override { Input::Reset(); }

  // Records the menu's show and hide events as "show:Name" / "hide:Name".
  void Record(UIMenuBase& menu) {
    menu.onShow.Subscribe([this](const std::string& n) { events.push_back("show:" + n); });
    menu.onHide.Subscribe([this](const std::string& n) { events.push_back("hide:" + n); });
  }
  std::vector<UIMenuBase*> Stack() const {
    std::vector<UIMenuBase*> out;
    for (const auto& r : controller->popupStack) out.push_back(r.Get());
    return out;
  }

  std::vector<std::string> events;
};

// One row of the animator test. The first three fields set the menu up; hidesAtOnce is the
// expected result: true when Hide switches the menu off immediately, false when it stays on until
// its hide clip ends.
struct AnimCase {
  const char* name;
  const char* controller;  // none: no animator
  bool animatorNodeInactive;
  bool hidesAtOnce;
};

TEST_F(MenuFrameworkTest, ShowAndHideFollowTheAnimatorTheMenuHas) {
  const AnimCase cases[] = {
      {"no animator", nullptr, false, true},
      {"Show but no Hide", "t/ShowOnly", false, true},
      {"animator on an inactive node", "t/ShowHide", true, true},
      {"Show and Hide", "t/ShowHide", false, false},
  };
  std::vector<UIMenu*> menus;
  for (const AnimCase& c : cases) {
    UIMenu* menu = Menu(c.name);
    if (c.controller && c.animatorNodeInactive) {
      Node* holder = MakeNode("Anim", &menu->node());
      auto* a = holder->AddComponent<Animator>();
      a->SetController(db.Get<AnimatorController>(c.controller));
      menu->animator = a;
      // Switched off only after the animator has its controller and the menu refers to it. The
      // menu has an animator with a Hide trigger, yet one that cannot play, so Hide must not wait
      // for a clip event that would never come.
      holder->SetActive(false);
    } else if (c.controller) {
      Animate(*menu, c.controller);
    }
    menus.push_back(menu);
  }
  Open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    UIMenu& menu = *menus[i];
    events.clear();
    Record(menu);
    menu.Show();
    Step();
    EXPECT_TRUE(menu.IsShown());
    EXPECT_EQ(Stack(), std::vector<UIMenuBase*>{&menu});
    menu.Hide();
    // Both events and the removal from the stack are expected before any further frame runs. Only
    // IsShown may lag behind, while the hide clip still plays.
    EXPECT_EQ(events, (std::vector<std::string>{"show:" + std::string(cases[i].name), "hide:" + std::string(cases[i].name)}));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(menu.IsShown(), !cases[i].hidesAtOnce) << "right after Hide";
    Step(20);  // past the hide clip, which ends with DisableNow
    EXPECT_FALSE(menu.IsShown());
  }
}

TEST_F(MenuFrameworkTest, CreationShowsTheDefaultMenuAndHidesTheOthers) {
  UIMenu* a = Menu("A");
  UIMenu* b = Menu("B");
  // Set before Open, because the choice is made when the root wakes. B is the second menu made, so
  // taking simply the first one would fail here.
  controller->defaultMenu = b;
  Open();
  EXPECT_FALSE(a->IsShown());
  EXPECT_TRUE(b->IsShown());
  EXPECT_EQ(Stack(), std::vector<UIMenuBase*>{b});
  ASSERT_EQ(controller->AllSubMenus().size(), 2u);
}

TEST_F(MenuFrameworkTest, HideAllExceptAMenuNotBelowTheControllerHidesEveryMenuAgain) {
  UIMenu* a = Menu("A");
  UIMenu* b = Menu("B");
  UIMenu* outside = Menu("Outside", canvasNode);
  Open();
  // Recording starts after Open, so the hides that happen at creation stay out of the list.
  Record(*a);
  Record(*b);
  a->Show();
  // The menu to spare hangs under the canvas and matches none of the controller's menus, so A and
  // B both get a Hide, in the order they were made.
  controller->HideAllExcept(outside);
  EXPECT_FALSE(a->IsShown());
  EXPECT_EQ(events, (std::vector<std::string>{"show:A", "hide:A", "hide:B"})) << "B was hidden already and hides again";
}

TEST_F(MenuFrameworkTest, BackKeyWalksTheStackFromTheTop) {
  UIMenu* lower = Menu("Lower");
  UIMenu* top = Menu("Top");
  lower->hideOnBack = true;
  top->hideOnBack = false;
  Open();
  EXPECT_FALSE(controller->HandleBack()) << "an empty stack: nothing happens";
  lower->Show();
  top->Show();
  // Top is asked first but has hideOnBack off, so the key passes on to Lower. True means that some
  // menu used the key; with Top alone on the stack the same call returns false.
  EXPECT_TRUE(controller->HandleBack());
  EXPECT_FALSE(lower->IsShown()) << "the top menu passes, the lower one hides";
  EXPECT_TRUE(top->IsShown());
  EXPECT_EQ(Stack(), std::vector<UIMenuBase*>{top});
  EXPECT_FALSE(controller->HandleBack());
  EXPECT_TRUE(top->IsShown());
}

TEST_F(MenuFrameworkTest, BackKeyOverAConfirmPopupCancelsItAndNothingBelowReacts) {
  InputSystem input;
  loop->AddSystem(input);
  // This test sends a scripted key through the input system and the frame loop, where the
  // neighbouring tests call HandleBack directly.
  ScriptedTouches keys(input);
  UIMenu* below = Menu("Below");
  below->hideOnBack = true;
  auto* popup = Menu<UIConfirmPopup>("Confirm");
  Open();
  std::vector<std::string> calls;
  below->Show();
  // Shown after Below, so the popup is on top of the stack and gets the key first.
  popup->Show([&] { calls.push_back("confirm"); }, [&] { calls.push_back("cancel"); });
  keys.PressBack();
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(popup->IsShown());
  EXPECT_TRUE(below->IsShown()) << "one key release, one menu";
  EXPECT_EQ(Stack(), std::vector<UIMenuBase*>{below});
  // Below would hide on a back key. A second frame without a new press shows that the first one is
  // not reported again.
  Step();
  EXPECT_TRUE(below->IsShown()) << "the key went down once";
}

TEST_F(MenuFrameworkTest, ConfirmWithoutCancelHidesTheCancelButtonAndBackStillCloses) {
  auto* popup = Menu<UIConfirmPopup>("Confirm");
  RectTransform* yes = Element("Yes", &popup->node(), {300, 140}, {200, 0});
  RectTransform* no = Element("No", &popup->node(), {300, 140}, {-200, 0});
  for (RectTransform* b : {yes, no}) b->node().AddComponent<Image>();
  popup->confirmButton = yes->node().AddComponent<Button>();
  popup->cancelButton = no->node().AddComponent<Button>();
  Open();
  int confirmed = 0;
  popup->Show([&] { ++confirmed; });
  EXPECT_FALSE(no->node().ActiveSelf());
  EXPECT_TRUE(controller->HandleBack());
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(confirmed, 0);
  // The cancel callback does nothing, but its presence is what brings the button back, after the
  // earlier Show without one had hidden it.
  popup->Show([&] { ++confirmed; }, [] {});
  EXPECT_TRUE(no->node().ActiveSelf());
  // The canvas is 1080 units wide and the screen 540 pixels, so one unit is half a pixel: the
  // button's offset of 200 units lands 100 pixels right of the centre at 270.
  Tap({270 + 100, 480});  // the confirm button, 200 canvas units right of the centre
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(popup->IsShown());
}

// Builds a message popup as the scene does: a label with a text wrapper inside a panel.
class MessagePopupTest : public MenuFrameworkTest {
 protected:
  MessagePopupTest() {
    popup = Menu<UIMessagePopup>("Message");
    Node* panel = &Element("Panel", &popup->node(), {800, 600})->node();
    RectTransform* label = Element("Text", panel, {700, 300});
    text = label->node().AddComponent<Text>();
    popup->message = label->node().AddComponent<Toolkit::TextWrapper>();
  }
  UIMessagePopup* popup = nullptr;
  Text* text = nullptr;
};

TEST_F(MessagePopupTest, AMessageSetWhileThePopupWasNeverShownReachesItsLabel) {
  Open();
  ASSERT_FALSE(popup->IsShown());
  popup->ShowWithMessage("no_video");
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(text->text, "no_video") << "without a localisation manager the key shows";
}

TEST_F(MessagePopupTest, TheRootShowsItWhenAVideoIsAskedForAndNoneIsAvailable) {
  // Added while the root is still inactive, so the popup and the text key are in place when the
  // component wakes in Open.
  auto* root = menusNode->AddComponent<UIRootController>();
  root->messagePopup = popup;
  root->rvNotAvailableLocKey = "no_video";
  // The event is static and may hold subscribers from elsewhere, so the end of the test compares
  // with this count and not with zero.
  const std::size_t before = PublisherSdkHelpers::onTryToShowUnavailableRV.Count();
  Open();
  Step();
  EXPECT_FALSE(popup->IsShown()) << "no main menu, no app controller: nothing else shows";
  PublisherSdkHelpers::onTryToShowUnavailableRV.Invoke();
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(text->text, "no_video");
  // Destroys the nodes together with their components. The popup, text and root pointers must not
  // be used after this line.
  scene.reset();
  EXPECT_EQ(PublisherSdkHelpers::onTryToShowUnavailableRV.Count(), before) << "the root leaves with its scene";
}

}  // namespace

namespace {

TEST(MenuAssetsTest, ADanglingReferenceInAMenuFailsNamingTheFileAndThePath) {
  RegisterUiTypes();
  RegisterAnimTypes();
  RegisterGameUiTypes();
  AssetDatabase db;
  // The root node Popup has no child named Missing, so the reference cannot be resolved. The types
  // are registered first, to leave this as the only error.
  EXPECT_FALSE(db.LoadTexts({{"ui/BrokenPopup", R"({ "$type": "Template", "root": { "name": "Popup",
      "components": [ { "$type": "UIMessagePopup", "message": "Popup/Missing" } ] } })"}}));
  ASSERT_EQ(db.Errors().size(), 1u);
  const std::string& e = db.Errors()[0];
  EXPECT_NE(e.find("ui/BrokenPopup"), std::string::npos) << e;
  EXPECT_NE(e.find("message"), std::string::npos) << e;
  EXPECT_NE(e.find("Popup/Missing"), std::string::npos) << e;
  EXPECT_NE(e.find("components[0]"), std::string::npos) << e;
}

}  // namespace
