/*
 * Turns events of the level and the application into menu changes. Awake hands out the application
 * controller and subscribes; from then on the handlers go through SwitchTo or ShowMainMenu, which
 * rely on the UIMenusController of the same node to hide the rest. A warmup only records its frame
 * number, and Update does the glyph work on a later frame.
 */
#include "game/ui/UIRootController.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/GlyphPrewarm.h"
#include "engine/ui/UiSystem.h"

#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/toolkit/LocaleDef.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/ui/framework/UIAppSetup.h"

void UIRootController::Reflect(Reflector<UIRootController>& r) {
  r.Field("appController", &UIRootController::appController)
      .Field("mainMenu", &UIRootController::mainMenu)
      .Field("coreGame", &UIRootController::coreGame)
      .Field("gameOver", &UIRootController::gameOver)
      .Field("victory", &UIRootController::victory)
      .Field("hud", &UIRootController::hud)
      .Field("missionsNotifs", &UIRootController::missionsNotifs)
      .Field("messagePopup", &UIRootController::messagePopup)
      .Field("rvNotAvailableLocKey", &UIRootController::rvNotAvailableLocKey);
}

void UIRootController::Awake() {
  // A second Awake would subscribe every handler again and switch menus twice for one event.
  if (subscribed_) return;
  subscribed_ = true;
  std::vector<UIMenu*> menus;
  // `true` takes in inactive menus, which need the controller before they are first shown.
  node().GetComponentsInChildren(menus, true);
  for (UIMenu* menu : menus) menu->Setup(appController);

  if (AppController* app = appController.Get()) {
    app->onGameExited.Subscribe(this, [this] { ShowMainMenu(); });
    // Raised once the win is recorded, so the victory screen shows the new totals.
    app->onLevelCleared.Subscribe(this, [this] { SwitchTo(victory.Get()); });
    // Two things share a name: app->coreGame is the level's controller, while coreGame in the
    // handlers below is this class's menu. The handlers read the menu references when the event
    // fires, not when they subscribe.
    if (CoreController* core = app->coreGame.Get()) {
      core->onWarmup.Subscribe(this, [this] { prewarmAfterFrame_ = Time::frameCount; });
      core->onGameStarted.Subscribe(this, [this] { SwitchTo(coreGame.Get()); });
      core->onRevive.Subscribe(this, [this] { SwitchTo(coreGame.Get()); });
      core->onGameOver.Subscribe(this, [this] { SwitchTo(gameOver.Get()); });
    }
  }
  // Both are held as plain Behaviours, so the cast finds the UIAppSetup side; a behaviour without
  // it is passed over.
  for (const Ref<Behaviour>* view : {&hud, &missionsNotifs}) {
    if (auto* setup = dynamic_cast<UIAppSetup*>(view->Get())) setup->Setup(appController);
  }
  // This event belongs to no instance, so the handler holds a Ref and checks it instead of
  // capturing `this`. The returned id is what OnDestroy needs to unsubscribe.
  Ref<UIRootController> self(this);
  rvSubscription_ = PublisherSdkHelpers::onTryToShowUnavailableRV.Subscribe([self] {
    if (UIRootController* root = self.Get()) root->ShowRvNotAvailable();
  });
}

void UIRootController::Start() {
  // Waits for Start because UIMenusController::Awake hides every menu but its default one and
  // could undo a Show made in Awake.
  if (UIMenu* menu = mainMenu.Get()) menu->Show();
}

void UIRootController::Update() {
  // With a warmup on frame 120, Update returns on frame 120 and goes on at 121. A second warmup in
  // between just moves the mark, so the work is still done once.
  if (prewarmAfterFrame_ < 0 || Time::frameCount <= prewarmAfterFrame_) return;
  // Cleared before the call, so a prewarm that finds no UI system or scene is not tried again
  // until the next warmup.
  prewarmAfterFrame_ = -1;
  PrewarmGlyphs();
}

void UIRootController::OnDestroy() { PublisherSdkHelpers::onTryToShowUnavailableRV.Unsubscribe(rvSubscription_); }

Toolkit::UIMenusController* UIRootController::Menus() const { return GetComponent<Toolkit::UIMenusController>(); }

void UIRootController::SwitchTo(UIMenu* menu) {
  if (!menu) {
    // No screen for this state yet: the popups of the last one still close.
    if (Toolkit::UIMenusController* menus = Menus()) menus->HideAll();
    return;
  }
  menu->Show();
  if (Toolkit::UIMenusController* menus = Menus()) menus->HideAllExcept(menu);
}

void UIRootController::ShowMainMenu() {
  UIMenu* menu = mainMenu.Get();
  // Hides first and shows last, the reverse of SwitchTo. A null menu needs no branch of its own,
  // since HideAllExcept(nullptr) hides them all.
  if (Toolkit::UIMenusController* menus = Menus()) menus->HideAllExcept(menu);
  if (menu) menu->Show();
}

void UIRootController::PrewarmGlyphs() {
  UiSystem* ui = UiSystem::Current();
  Scene* scene = node().GetScene();
  if (!ui || !scene) return;
  // Counters and scores show any digit; labels switch between the language's texts.
  std::string charset = "0123456789";
  const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
  if (const Toolkit::LocaleDef* locale = loc ? loc->CurrentLocale() : nullptr) {
    // Texts are appended whole, repeats included: "Play" and "Pay" add seven characters. Without a
    // locale only the digits are warmed.
    for (const auto& [key, value] : locale->keys) charset += value;
  }
  GlyphPrewarm::Under(scene->Root(), ui->Fonts(), charset);
}

void UIRootController::ShowRvNotAvailable() {
  if (UIMessagePopup* popup = messagePopup.Get()) popup->ShowWithMessage(rvNotAvailableLocKey);
}
