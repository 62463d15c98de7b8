#pragma once
// The shop's weapons tab. Weapons are chosen through the wheel and the weapon-change popup,
// so its buttons are hidden whenever it shows.
#include "game/ui/screens/UISkinsSubPanel.h"
#include "game/ui/screens/UIWeaponSlot.h"

class UIWeaponsPanel : public UISkinsSubPanel<WeaponDef, WeaponsSavedData, UIWeaponSlot> {
 public:
  Ref<Node> buttonsContainer;

  Controller& GetController() override { return app->WeaponController(); }
  void OnShow() override {
    UISkinsSubPanel::OnShow();
    if (Node* n = buttonsContainer.Get()) n->SetActive(false);
  }

  static void Reflect(Reflector<UIWeaponsPanel>& r) {
    ReflectPanel(r);
    r.Field("buttonsContainer", &UIWeaponsPanel::buttonsContainer);
  }
};
