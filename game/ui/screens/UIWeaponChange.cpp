/*
 * Fills the popup with a fresh slot per weapon on each Show, and turns a click on a slot into a
 * rewarded video. Only a watched video reaches the weapon controller and closes the popup. The
 * click and video callbacks hold a Ref and look the menu up again when they run, so a menu gone by
 * then is skipped.
 */
#include "game/ui/screens/UIWeaponChange.h"

#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "game/app/AppController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/weapons/WeaponDef.h"

void UIWeaponChange::Awake() {
  UIMenu::Awake();
  if (bound_) return;
  bound_ = true;
  if (Button* b = closeButton.Get()) b->onClick.Subscribe(this, [this] { Hide(); });
}

void UIWeaponChange::Show() {
  UIMenu::Show();
  Node* cont = slotsCont.Get();
  AppController* app = appController.Get();
  if (cont) {
    for (const auto& child : cont->Children()) {
      // Children already marked for destruction can still be in the list, so they are not
      // destroyed twice.
      if (!child->IsDestroyPending()) Destroy(child.get());
    }
  }
  UIWeaponChangeSlot* prefab = slotPrefab.Get();
  if (cont && prefab && app && app->metaDef) {
    for (const WeaponDef* w : app->metaDef->weapons) {
      if (!w) continue;
      UIWeaponChangeSlot* slot = Instantiate(*prefab, cont);
      if (!slot) continue;
      slot->node().SetActive(true);
      Ref<UIWeaponChange> self(this);
      slot->Setup(*w, *app, [self, w] {
        if (UIWeaponChange* menu = self.Get()) menu->OnSelectWeapon(*w);
      });
    }
  }
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(false);
}

void UIWeaponChange::OnSelectWeapon(const WeaponDef& w) {
  Ref<UIWeaponChange> self(this);
  const WeaponDef* chosen = &w;
  PublisherSdkHelpers::ShowRewardedVideo([self, chosen](bool watched) {
    UIWeaponChange* menu = self.Get();
    if (!watched || !menu) return;
    if (AppController* app = menu->appController.Get()) app->WeaponController().SetCurrentValue(*chosen);
    menu->Hide();
  });
}

void UIWeaponChange::Hide() {
  // Read before the base Hide, which can change it; hiding a popup that was not open then leaves
  // the HUD row alone.
  const bool wasActive = node().ActiveSelf();
  UIMenu::Hide();
  if (UIHUD* h = hud.Get(); h && wasActive) h->SetProgressionvisible(true);
}
