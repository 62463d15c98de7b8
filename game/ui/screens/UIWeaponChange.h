#pragma once
// The weapon-change popup: every weapon of the game, locked ones with the level they unlock
// at; choosing one and watching a rewarded video makes it the current weapon (locked or
// not). A video refused or unavailable changes nothing. The HUD's section row hides while
// the popup is open.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/UIWeaponChangeSlot.h"

class WeaponDef;

class UIWeaponChange : public UIMenu {
 public:
  Ref<Node> slotsCont;
  Ref<UIWeaponChangeSlot> slotPrefab;  // template
  Ref<UIHUD> hud;
  Ref<Button> closeButton;  // optional

  void Show() override;
  void Hide() override;
  void OnSelectWeapon(const WeaponDef& w);

  void Awake() override;

  static void Reflect(Reflector<UIWeaponChange>& r) {
    r.Field("slotsCont", &UIWeaponChange::slotsCont)
        .Field("slotPrefab", &UIWeaponChange::slotPrefab)
        .Field("hud", &UIWeaponChange::hud)
        .Field("closeButton", &UIWeaponChange::closeButton);
  }

 private:
  bool bound_ = false;
};
