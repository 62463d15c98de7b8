#include "game/ui/UIRootController.h"

#include <vector>

#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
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
  if (subscribed_) return;
  subscribed_ = true;
  std::vector<UIMenu*> menus;
  node().GetComponentsInChildren(menus, true);
  for (UIMenu* menu : menus) menu->Setup(appController);

  if (AppController* app = appController.Get()) {
    app->onGameExited.Subscribe(this, [this] { ShowMainMenu(); });
    // Raised once the win is recorded, so the victory screen shows the new totals.
    app->onLevelCleared.Subscribe(this, [this] { SwitchTo(victory.Get()); });
    if (CoreController* core = app->coreGame.Get()) {
      core->onGameStarted.Subscribe(this, [this] { SwitchTo(coreGame.Get()); });
      core->onRevive.Subscribe(this, [this] { SwitchTo(coreGame.Get()); });
      core->onGameOver.Subscribe(this, [this] { SwitchTo(gameOver.Get()); });
    }
  }
  for (const Ref<Behaviour>* view : {&hud, &missionsNotifs}) {
    if (auto* setup = dynamic_cast<UIAppSetup*>(view->Get())) setup->Setup(appController);
  }
  Ref<UIRootController> self(this);
  rvSubscription_ = PublisherSdkHelpers::onTryToShowUnavailableRV.Subscribe([self] {
    if (UIRootController* root = self.Get()) root->ShowRvNotAvailable();
  });
}

void UIRootController::Start() {
  if (UIMenu* menu = mainMenu.Get()) menu->Show();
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
  if (Toolkit::UIMenusController* menus = Menus()) menus->HideAllExcept(menu);
  if (menu) menu->Show();
}

void UIRootController::ShowRvNotAvailable() {
  if (UIMessagePopup* popup = messagePopup.Get()) popup->ShowWithMessage(rvNotAvailableLocKey);
}
