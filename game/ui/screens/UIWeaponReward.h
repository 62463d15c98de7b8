#pragma once
// The new-weapon screen after a victory whose level unlocked a weapon: its picture and
// "new_weapon_chance" with its name. Continue goes back to the main menu through an
// interstitial; the main menu's wheel lands on that weapon (lastRewardWeapon). Main thread.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/widgets/TextWrapper.h"

class WeaponDef;

class UIWeaponReward : public UIMenu {
 public:
  const WeaponDef* weaponDef = nullptr;  // set by the victory screen before Show
  Ref<Image> weaponPreview;
  Ref<Toolkit::TextWrapper> message;
  Ref<UIHUD> hud;
  Ref<Button> continueButton;

  void Show() override;
  void Continue();

  void Awake() override;

  static void Reflect(Reflector<UIWeaponReward>& r) {
    r.Field("weaponPreview", &UIWeaponReward::weaponPreview)
        .Field("message", &UIWeaponReward::message)
        .Field("hud", &UIWeaponReward::hud)
        .Field("continueButton", &UIWeaponReward::continueButton);
  }

 private:
  bool bound_ = false;
  bool leaving_ = false;  // continue pressed: further presses do nothing
};
