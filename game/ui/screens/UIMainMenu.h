#pragma once
// The home screen between levels, shown while the next run waits in warm-up: play, the
// stat upgrades, the current weapon's badge and small wheel, the weapon wheel after the
// levels that call for it (and its re-spin for a rewarded video), the settings drawer,
// the privacy button when consent rules apply, and the idle-earnings popup. Play does
// nothing while a wheel spin is scheduled or turning. The HUD stays above it. The shop
// and missions buttons show only once their screens are set.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/UIRewardsPopup.h"
#include "game/ui/screens/UISkinsSubPanelBase.h"
#include "game/ui/screens/UIUpgradeButton.h"
#include "game/ui/screens/UIWeaponChange.h"
#include "game/ui/screens/UIWeaponChoice.h"
#include "game/ui/screens/UIWeaponSlots.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class UIMainMenu : public UIMenu {
 public:
  Ref<Toolkit::TextWrapper> version;                     // optional
  Ref<Toolkit::UIIncrementableCounter> level, bestScore;  // optional
  Ref<Toggle> vibrationToggle, soundsToggle, joystickToggle;
  Ref<Button> gdprButton;
  Ref<UIMenu> skins;  // the shop; absent until it exists
  Ref<UIWeaponChoice> weaponChoice;
  Ref<Node> CurrentWeaponDisplay;
  Ref<Image> CurrentWeaponThumbnail;
  Ref<Animator> CurrentWeaponAnim;  // trigger "Change"
  Ref<Button> respinButton;
  Ref<UIWeaponChange> weaponChange;
  Ref<Button> weaponChangeButton;  // kept hidden by this menu
  Ref<UIWeaponSlots> currentWeaponSmallWheel;  // optional
  Ref<Node> missionsNotif;
  std::vector<Ref<UIUpgradeButton>> upgrades;
  Ref<Node> upgradesContainer;
  Ref<UIRewardsPopup> rewardsPopup;
  std::string idleRewardLocKey;
  Ref<Node> tuto;                 // the play hint, hidden while the wheel turns
  Ref<Animator> settingsAnim;     // bool "Open"
  Ref<Node> settingsPanel;        // the drawer, active while open
  Ref<UIHUD> hud;
  Ref<UIMenu> missionsPopup;      // absent until it exists
  bool hasCrossPromo = true;
  Ref<Button> playButton, settingsButton, shopButton, missionsButton;

  Event<> onRvSpinWheel;  // a re-spin video was watched
  bool isWheelTurning = false;
  bool settingsOpen = false;

  void StartGame();
  void ShowShop();
  // The shop opened on one tab (the weapons tab gives way to the characters tab there).
  void ShowShopPanel(UISkinsSubPanelBase* panel);
  void OpenMissions();
  void ChangeWeapon();
  void RespinWheelWithRv();
  void ToggleVibrate(bool on);
  void ToggleAudio(bool on);
  void ToggleJoystick(bool on);
  void ToggleSettings();
  void ShowGdpr();
  void SpinWheel();
  void OnWheelDidStop();
  void OnWeaponChanged();
  void RefreshUpgrades();

  void Show() override;
  void Hide() override;
  void OnSetup() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(Reflector<UIMainMenu>& r);

 private:
  Routine NotifyInteractable();
  Routine WheelRoutine();
  void ShowCrossPromo(bool shown);
  void OfferIdleRewards();

  bool bound_ = false;
  bool setUp_ = false;
};
