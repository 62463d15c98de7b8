/*
 * Runs the home menu: starting a run, opening the shop and missions, the settings, the weapon
 * wheel, the upgrades and the idle earnings. Awake wires the buttons and OnSetup the toggles and
 * app events, each once behind its own flag; Show then repaints the menu from the saved state and
 * may start WheelRoutine. SpinWheel takes one saved spin and OnWheelDidStop ends the turn; in
 * between, isWheelTurning blocks play and a further re-spin. Update refreshes the missions badge
 * and offers pending idle earnings whenever the rewards popup is not busy.
 */
#include "game/ui/screens/UIMainMenu.h"

#include "engine/platform/Platform.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/VersionUtils.h"
#include "game/level/CoreController.h"
#include "game/meta/IdleController.h"
#include "game/meta/MissionsController.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/ui/screens/UISkins.h"
#include "game/weapons/WeaponDef.h"

namespace {

// Without a features controller, a feature counts as off.
bool FeatureOn(std::string_view id) {
  Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
  return features && features->IsFeatureActive(id);
}

void SetActive(Node* n, bool on) {
  if (n) n->SetActive(on);
}

// For references to components, whose node is switched. A Ref<Node> is passed with Get() instead,
// which picks the overload above.
template <class C>
void SetActive(const Ref<C>& c, bool on) {
  if (C* comp = c.Get()) comp->node().SetActive(on);
}

}  // namespace

// onRvSpinWheel, isWheelTurning and settingsOpen are left out: they are run-time state, not set-up
// data.
void UIMainMenu::Reflect(Reflector<UIMainMenu>& r) {
  r.Field("version", &UIMainMenu::version)
      .Field("level", &UIMainMenu::level)
      .Field("bestScore", &UIMainMenu::bestScore)
      .Field("vibrationToggle", &UIMainMenu::vibrationToggle)
      .Field("soundsToggle", &UIMainMenu::soundsToggle)
      .Field("joystickToggle", &UIMainMenu::joystickToggle)
      .Field("gdprButton", &UIMainMenu::gdprButton)
      .Field("skins", &UIMainMenu::skins)
      .Field("weaponChoice", &UIMainMenu::weaponChoice)
      .Field("CurrentWeaponDisplay", &UIMainMenu::CurrentWeaponDisplay)
      .Field("CurrentWeaponThumbnail", &UIMainMenu::CurrentWeaponThumbnail)
      .Field("CurrentWeaponAnim", &UIMainMenu::CurrentWeaponAnim)
      .Field("respinButton", &UIMainMenu::respinButton)
      .Field("weaponChange", &UIMainMenu::weaponChange)
      .Field("weaponChangeButton", &UIMainMenu::weaponChangeButton)
      .Field("currentWeaponSmallWheel", &UIMainMenu::currentWeaponSmallWheel)
      .Field("missionsNotif", &UIMainMenu::missionsNotif)
      .Field("upgrades", &UIMainMenu::upgrades)
      .Field("upgradesContainer", &UIMainMenu::upgradesContainer)
      .Field("rewardsPopup", &UIMainMenu::rewardsPopup)
      .Field("idleRewardLocKey", &UIMainMenu::idleRewardLocKey)
      .Field("tuto", &UIMainMenu::tuto)
      .Field("settingsAnim", &UIMainMenu::settingsAnim)
      .Field("settingsPanel", &UIMainMenu::settingsPanel)
      .Field("hud", &UIMainMenu::hud)
      .Field("missionsPopup", &UIMainMenu::missionsPopup)
      .Field("hasCrossPromo", &UIMainMenu::hasCrossPromo)
      .Field("playButton", &UIMainMenu::playButton)
      .Field("settingsButton", &UIMainMenu::settingsButton)
      .Field("shopButton", &UIMainMenu::shopButton)
      .Field("missionsButton", &UIMainMenu::missionsButton);
}

void UIMainMenu::Awake() {
  UIMenu::Awake();
  // A second round of subscriptions would run each action twice per press; the settings drawer,
  // for one, would open and close again at once.
  if (bound_) return;
  bound_ = true;
  // The click handler copies the action pointer, since bind's own parameters are gone by the time
  // a button is pressed.
  auto bind = [this](const Ref<Button>& button, void (UIMainMenu::*action)()) {
    if (Button* b = button.Get()) b->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  bind(playButton, &UIMainMenu::StartGame);
  bind(settingsButton, &UIMainMenu::ToggleSettings);
  bind(gdprButton, &UIMainMenu::ShowGdpr);
  bind(respinButton, &UIMainMenu::RespinWheelWithRv);
  bind(weaponChangeButton, &UIMainMenu::ChangeWeapon);
  bind(shopButton, &UIMainMenu::ShowShop);
  bind(missionsButton, &UIMainMenu::OpenMissions);
  // Until their screens exist the shop and missions buttons stay hidden.
  SetActive(shopButton, static_cast<bool>(skins));
  SetActive(missionsButton, static_cast<bool>(missionsPopup));
  // Matches settingsOpen, which starts false; otherwise the first press would open a drawer
  // already on screen.
  SetActive(settingsPanel.Get(), false);
  // Stays hidden until Show has asked whether consent rules apply.
  SetActive(gdprButton, false);
}

void UIMainMenu::OnSetup() {
  // The app controller must be set before the first call: the flag goes up at once, so a later
  // call would not add the app's events.
  if (setUp_) return;
  setUp_ = true;
  // The toggles take the stored values before the handlers are subscribed, and without notifying,
  // so loading the settings does not write them back.
  if (AppSettings* settings = AppSettings::Instance()) {
    if (Toggle* t = vibrationToggle.Get()) t->SetIsOnWithoutNotify(settings->VibrationsEnabled());
    if (Toggle* t = soundsToggle.Get()) t->SetIsOnWithoutNotify(settings->AudioEnabled());
    if (Toggle* t = joystickToggle.Get()) t->SetIsOnWithoutNotify(settings->JoystickEnabled());
  }
  if (Toggle* t = vibrationToggle.Get()) t->onValueChanged.Subscribe(this, [this](bool on) { ToggleVibrate(on); });
  if (Toggle* t = soundsToggle.Get()) t->onValueChanged.Subscribe(this, [this](bool on) { ToggleAudio(on); });
  if (Toggle* t = joystickToggle.Get()) t->onValueChanged.Subscribe(this, [this](bool on) { ToggleJoystick(on); });
  if (UIWeaponChoice* wheel = weaponChoice.Get()) wheel->WheelDidStopEvent.Subscribe(this, [this] { OnWheelDidStop(); });
  AppController* app = appController.Get();
  if (!app) return;
  app->WeaponController().onChanged.Subscribe(this, [this] { OnWeaponChanged(); });
  app->onUpgradesChanged.Subscribe(this, [this] { RefreshUpgrades(); });
  app->onCurrenciesChanged.Subscribe(this, [this] { RefreshUpgrades(); });
  // Without a definition, the popup keeps the multiplier it already has.
  if (UIRewardsPopup* popup = rewardsPopup.Get(); popup && app->coreGame && app->coreGame->def) {
    popup->idleRewardedVideoMultiplier = app->coreGame->def->idleRewardedVideoMultiplier;
  }
}

void UIMainMenu::Start() { StartRoutine(NotifyInteractable()); }

Routine UIMainMenu::NotifyInteractable() {
  co_await WaitForSeconds(0.1f);
  Platform::GetPublisherSdk().NotifyGameInteractable();
}

void UIMainMenu::StartGame() {
  if (isWheelTurning || !IsShown()) return;
  if (AppController* app = appController.Get()) app->Go();
}

void UIMainMenu::ShowShop() {
  UIMenu* shop = skins.Get();
  // Checked before Hide, or the menu would vanish with nothing put in its place.
  if (!shop) return;
  Hide();
  shop->Show();
}

void UIMainMenu::ShowShopPanel(UISkinsSubPanelBase* panel) {
  // The field holds a plain UIMenu, and opening on a given panel is particular to UISkins; for
  // another kind of screen nothing happens and the menu stays.
  auto* shop = dynamic_cast<UISkins*>(skins.Get());
  if (!shop) return;
  Hide();
  if (UIMenu* missions = missionsPopup.Get()) missions->Hide();
  shop->Show(panel);
}

void UIMainMenu::OpenMissions() {
  UIMenu* missions = missionsPopup.Get();
  if (!missions) return;
  if (UIMenu* shop = skins.Get()) shop->Hide();
  missions->Show();
  // The main menu is not hidden under the missions, so its Hide does not take the promo away; this
  // line does.
  ShowCrossPromo(false);
}

void UIMainMenu::ChangeWeapon() {
  if (UIWeaponChange* popup = weaponChange.Get()) popup->Show();
}

// Adds no spin of its own: SpinWheel uses one of those left, and the button shows only while some
// remain. With 2 left, a watched video leaves 1.
void UIMainMenu::RespinWheelWithRv() {
  if (isWheelTurning) return;
  // The video may end after this menu is gone; the callback then finds an empty reference and does
  // nothing.
  Ref<UIMainMenu> self(this);
  PublisherSdkHelpers::ShowRewardedVideo([self](bool watched) {
    UIMainMenu* menu = self.Get();
    if (!watched || !menu) return;
    menu->onRvSpinWheel.Invoke();
    menu->SpinWheel();
  });
}

void UIMainMenu::ToggleVibrate(bool on) {
  if (AppSettings* settings = AppSettings::Instance()) settings->SetVibrationsEnabled(on);
}

void UIMainMenu::ToggleAudio(bool on) {
  if (AppSettings* settings = AppSettings::Instance()) settings->SetAudioEnabled(on);
}

void UIMainMenu::ToggleJoystick(bool on) {
  if (AppSettings* settings = AppSettings::Instance()) settings->SetJoystickEnabled(on);
}

void UIMainMenu::ToggleSettings() {
  settingsOpen = !settingsOpen;
  if (Animator* a = settingsAnim.Get(); a && a->HasParameter("Open")) a->SetBool("Open", settingsOpen);
  SetActive(settingsPanel.Get(), settingsOpen);
  // Closing the drawer does not bring the promo back; the next Show does.
  if (settingsOpen) ShowCrossPromo(false);
}

void UIMainMenu::ShowGdpr() { Platform::GetPublisherSdk().OpenPrivacySettings(); }

void UIMainMenu::ShowCrossPromo(bool shown) {
  PublisherSdk& sdk = Platform::GetPublisherSdk();
  if (shown) {
    sdk.ShowCrossPromo();
  } else {
    sdk.HideCrossPromo();
  }
}

// Without an app controller the menu appears, but nothing on it is refreshed.
void UIMainMenu::Show() {
  UIMenu::Show();
  AppController* app = appController.Get();
  if (!app) return;
  app->resetDelayRefreshUpgrade();
  RefreshUpgrades();
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(true);
  if (auto* v = version.Get()) v->SetText(Toolkit::VersionUtils::GetVersionData().GetVersionLongName());
  if (auto* b = bestScore.Get()) b->Init(app->GetBestScore());
  if (auto* l = level.Get()) l->Init(app->GetPlayerLevel() + 1);

  std::vector<const WeaponDef*> unlocked = app->WeaponController().GetUnlockedList();
  // The badge and the wheel need at least two weapons to choose from. With fewer, forceWheel and
  // lastRewardWeapon are left as they are, and a later Show can still act on them.
  if (unlocked.size() > 1) {
    SetActive(CurrentWeaponDisplay.Get(), true);
    const WeaponDef* current = app->WeaponController().GetCurrent();
    if (UIWeaponSlots* small = currentWeaponSmallWheel.Get()) small->SetWeapons(unlocked, current);
    if (Image* thumb = CurrentWeaponThumbnail.Get(); thumb && current) thumb->sprite = current->GetThumbnail();
    SetActive(respinButton, app->savedDataController->SavedData().spinWheelLeft > 0);
    SetActive(weaponChangeButton, false);
    // lastRewardWeapon is not cleared here, because SpinWheel still needs it to pick the prize.
    if (app->forceWheel || app->lastRewardWeapon) {
      app->forceWheel = false;
      // Pays in advance for the spin that SpinWheel will take, so a called-for spin costs the
      // player no re-spin: 2 left becomes 3 here and 2 again after the spin.
      ++app->savedDataController->SavedData().spinWheelLeft;
      app->savedDataController->SaveData();
      StartRoutine(WheelRoutine());
    }
  } else {
    SetActive(CurrentWeaponDisplay.Get(), false);
    SetActive(weaponChangeButton, false);
    SetActive(respinButton, false);
  }

  PublisherSdk& sdk = Platform::GetPublisherSdk();
  sdk.ShowBanner();
  sdk.ShowConsentBanner();
  // The answer may come later, so the callback holds its own reference to the button and does not
  // touch the menu.
  Ref<Button> gdpr = gdprButton;
  sdk.DoConsentRulesApply([gdpr](bool apply) { SetActive(gdpr, apply); });
  ShowCrossPromo(hasCrossPromo && FeatureOn(ABFeatures::FEAT_XPROMO));
}

void UIMainMenu::Hide() {
  UIMenu::Hide();
  ShowCrossPromo(false);
}

Routine UIMainMenu::WheelRoutine() {
  SetActive(tuto.Get(), false);
  // Set before the wait, so that play and the re-spin are already blocked during the quarter
  // second before the wheel appears.
  isWheelTurning = true;
  SetActive(CurrentWeaponDisplay.Get(), false);
  co_await WaitForSeconds(0.25f);
  SpinWheel();
}

// Takes one spin without checking that there is one. Callers see to that: Show adds one before
// WheelRoutine, and the re-spin button is hidden at 0.
void UIMainMenu::SpinWheel() {
  AppController* app = appController.Get();
  if (!app) return;
  // A reference into the saved data, so the decrement below changes the record itself, and
  // SaveData then stores it before the wheel appears.
  SavedData& record = app->savedDataController->SavedData();
  --record.spinWheelLeft;
  app->savedDataController->SaveData();
  SetActive(respinButton, record.spinWheelLeft > 0);
  const WeaponDef* current = app->WeaponController().GetCurrent();
  // A weapon just rewarded is the prize; otherwise one is drawn from the unlocked ones. The reward
  // is then cleared, so that the next spin draws again.
  const WeaponDef* won = app->lastRewardWeapon ? app->lastRewardWeapon : app->GetRandomUnlockedWeapon(current);
  app->lastRewardWeapon = nullptr;
  if (UIWeaponChoice* wheel = weaponChoice.Get(); wheel && won) {
    // The prize is settled before the wheel is shown; its turn does not decide the result.
    wheel->weaponToWin = won;
    wheel->Show();
  }
  // WheelRoutine has already hidden the badge and the hint, but a re-spin comes here without it.
  SetActive(CurrentWeaponDisplay.Get(), false);
  SetActive(tuto.Get(), false);
  isWheelTurning = true;
  std::vector<const WeaponDef*> unlocked = app->WeaponController().GetUnlockedList();
  if (UIWeaponSlots* small = currentWeaponSmallWheel.Get()) small->SetWeapons(unlocked, current);
}

// Undoes what SpinWheel set up: the badge and the play hint return, the wheel closes, and play and
// re-spin work again.
void UIMainMenu::OnWheelDidStop() {
  SetActive(CurrentWeaponDisplay.Get(), true);
  if (Animator* a = CurrentWeaponAnim.Get(); a && a->HasParameter("Change")) a->SetTrigger("Change");
  if (UIWeaponChoice* wheel = weaponChoice.Get()) wheel->Hide();
  SetActive(tuto.Get(), true);
  isWheelTurning = false;
}

// Keeps the badge right when the weapon changes while the menu is open. With no current weapon the
// old picture stays.
void UIMainMenu::OnWeaponChanged() {
  AppController* app = appController.Get();
  const WeaponDef* current = app ? app->WeaponController().GetCurrent() : nullptr;
  if (Image* thumb = CurrentWeaponThumbnail.Get(); thumb && current) thumb->sprite = current->GetThumbnail();
  if (Animator* a = CurrentWeaponAnim.Get(); a && a->HasParameter("Change")) a->SetTrigger("Change");
}

// Runs at each Show and whenever the upgrades or the currency change. The feature is asked each
// time, so the container follows it if it is switched.
void UIMainMenu::RefreshUpgrades() {
  if (!FeatureOn(ABFeatures::FEAT_INCREMENTAL_UPGRADES)) {
    SetActive(upgradesContainer.Get(), false);
    return;
  }
  SetActive(upgradesContainer.Get(), true);
  AppController* app = appController.Get();
  if (!app) return;
  for (const Ref<UIUpgradeButton>& button : upgrades) {
    if (UIUpgradeButton* b = button.Get()) b->Refresh(app->CurrentLevelsHandler, *app);
  }
}

void UIMainMenu::Update() {
  AppController* app = appController.Get();
  if (!app) return;
  if (MissionsController* missions = app->missionsController.Get()) {
    // Comes before the badge is set, so that the badge reflects the batch as it stands after the
    // check.
    missions->CheckNewBatch();
    SetActive(missionsNotif.Get(), missions->CurrentBatchIsNew() || missions->HasAnyMissionComplete());
  }
  UIRewardsPopup* popup = rewardsPopup.Get();
  // The earnings stay pending until the popup's callback applies them; without this test they
  // would be offered again on each frame.
  if (popup && popup->IsBusy()) return;
  OfferIdleRewards();
}

void UIMainMenu::OfferIdleRewards() {
  AppController* app = appController.Get();
  IdleController* idle = app ? app->idleController.Get() : nullptr;
  UIRewardsPopup* popup = rewardsPopup.Get();
  if (!idle) return;
  if (!idle->ShouldGiveIdleRewards()) {
    idle->ResetShouldGiveIdleRewards();
    return;
  }
  // Tested only now, so that the reset above also runs in a menu without a popup. The earnings are
  // not applied here in that case.
  if (!popup) return;
  const SavedDataTU r = idle->GetPendingIdleRewards();
  ShowCrossPromo(false);
  const bool canDouble = app->CanDoubleIdle();
  if (canDouble) PublisherSdkHelpers::NotifyRewardedVideoButtonShown("DoubleIdle");
  // The popup answers after this function has returned, so the callbacks hold references that can
  // be checked, not raw pointers.
  Ref<IdleController> idleRef(idle);
  Ref<AppController> appRef(app);
  // Stays empty when doubling is not on offer, and is passed to the popup that way.
  UIRewardsPopup::DoubleCallback doubleIt;
  if (canDouble) {
    doubleIt = [appRef](std::function<void(bool)> done) {
      if (AppController* a = appRef.Get()) a->DoubleIdleRewards(std::move(done));
    };
  }
  // Nothing is paid at this point: the popup only shows the amount, and the pending earnings are
  // applied when it runs the first callback.
  popup->ShowWithRewards(r.count, idleRewardLocKey, [idleRef] {
    if (IdleController* i = idleRef.Get()) i->ApplyPendingIdleRewards();
  }, std::move(doubleIt));
}
