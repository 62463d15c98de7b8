/*
 * Shows the weapon given in weaponDef, then leaves through an interstitial whose callback restores
 * the HUD row, quits to the menu and hides the screen. With no weaponDef, the picture and message
 * keep what they last showed.
 */
#include "game/ui/screens/UIWeaponReward.h"

#include "game/app/AppController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/weapons/WeaponDef.h"

void UIWeaponReward::Awake() {
  UIMenu::Awake();
  // A repeated Awake must not subscribe twice.
  if (bound_) return;
  bound_ = true;
  if (Button* b = continueButton.Get()) b->onClick.Subscribe(this, [this] { Continue(); });
}

void UIWeaponReward::Show() {
  UIMenu::Show();
  leaving_ = false;
  if (weaponDef) {
    if (Image* preview = weaponPreview.Get()) {
      preview->sprite = weaponDef->GetThumbnail();
      preview->node().SetActive(preview->sprite != nullptr);  // no picture rather than a blank square
    }
    if (Toolkit::TextWrapper* text = message.Get()) {
      const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
      const std::string name = weaponDef->GetLocalizedName();
      // Without a localization manager the message is the bare weapon name.
      text->SetText(loc ? loc->LocalizeFormat("new_weapon_chance", {name}) : name);
    }
  }
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(false);
}

void UIWeaponReward::Continue() {
  if (leaving_) return;
  // Set before the interstitial is requested, so a second press cannot request another; the next
  // Show clears it.
  leaving_ = true;
  Ref<UIWeaponReward> self(this);
  PublisherSdkHelpers::ShowInterstitial([self] {
    UIWeaponReward* screen = self.Get();
    if (!screen) return;
    if (UIHUD* h = screen->hud.Get()) h->SetProgressionvisible(true);
    if (AppController* app = screen->appController.Get()) app->Quit();
    screen->Hide();
  });
}
