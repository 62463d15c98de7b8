#pragma once
// The game's root of the menus, beside the UIMenusController on the same node. At creation
// it hands every menu below it the application controller, sets up the HUD and the mission
// notifications, and from then on switches menus with the level state:
//   first frame                         mainMenu.Show()
//   onGameStarted, onRevive             coreGame.Show(), then every other menu hidden
//   onGameOver                          gameOver.Show(), then every other menu hidden
//   appController.onLevelCleared        victory.Show(), then every other menu hidden
//   appController.onGameExited          every menu but mainMenu hidden, then mainMenu.Show()
//   a rewarded video asked for while none is available: the message popup shows
//   rvNotAvailableLocKey.
// Every reference is optional; an absent one is skipped.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/framework/UIMenusController.h"
#include "game/ui/framework/UIMessagePopup.h"

class UIRootController : public Behaviour {
 public:
  Ref<AppController> appController;
  Ref<UIMenu> mainMenu;
  Ref<UIMenu> coreGame;
  Ref<UIMenu> gameOver;
  Ref<UIMenu> victory;
  Ref<Behaviour> hud;             // a UIAppSetup
  Ref<Behaviour> missionsNotifs;  // a UIAppSetup
  Ref<UIMessagePopup> messagePopup;
  std::string rvNotAvailableLocKey;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(Reflector<UIRootController>& r);

 private:
  Toolkit::UIMenusController* Menus() const;
  // Shows `menu` and hides every other one.
  void SwitchTo(UIMenu* menu);
  void ShowMainMenu();
  void ShowRvNotAvailable();
  // The glyphs the screens can show, rasterised behind the menu of a built run rather than
  // in play: on the frame after the build, so that the first menu shows no later.
  void PrewarmGlyphs();

  bool subscribed_ = false;
  uint64_t rvSubscription_ = 0;
  int64_t prewarmAfterFrame_ = -1;  // the frame a run was built on, -1 when warmed since
};
