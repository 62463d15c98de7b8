/*
 * Runs the victory screen: Show fills the counters from the finished level, places the stars along
 * the kill gauge and schedules the offer to multiply the coins. Update then starts the gauge after
 * a delay, lights the stars its edge has passed and reveals the offer when due. Continue leaves
 * either through the weapon reward or through an interstitial and the application's Quit. Two
 * flags, reset by Show, keep a tap from starting a second video or leaving twice.
 */
#include "game/ui/screens/UIVictory.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/toolkit/TextFormat.h"
#include "game/ui/framework/ReusedChildren.h"
#include "game/ui/framework/UIMenusController.h"
#include "game/weapons/WeaponDef.h"

namespace {

// Left and right world edges of the gauge's rectangle: the range its filling edge covers.
bool GaugeEdges(const Toolkit::UIIncrementableGauge* gauge, float& x0, float& x1) {
  if (!gauge) return false;
  const RectTransform* whole = nullptr;
  if (const RectTransform* rect = gauge->gaugeRect.Get()) {
    // Its maximum anchor is driven, so its own right edge is the filling one: the parent
    // spans the whole gauge.
    const Node* parent = rect->node().Parent();
    whole = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!whole) whole = rect;
  } else if (const Image* image = gauge->gaugeImage.Get()) {
    whole = image->node().GetComponent<RectTransform>();  // a filled image keeps its rectangle
  }
  if (!whole) return false;
  Vector3 corners[4];
  whole->GetWorldCorners(corners);
  x0 = corners[0].x;
  x1 = corners[2].x;
  return true;
}

}  // namespace

// Nothing to kill counts as complete. The result is not capped: 7 of 10 gives 0.7, but 12 of 10
// gives 1.2.
float UIVictory::KillRatio(int32_t killed, int32_t toKill) {
  if (toKill <= 0) return 1.0f;
  return static_cast<float>(killed) / static_cast<float>(toKill);
}

CoreController* UIVictory::Core() const {
  AppController* app = appController.Get();
  return app ? app->coreGame.Get() : nullptr;
}

void UIVictory::Awake() {
  UIMenu::Awake();
  // The buttons are subscribed once, however often Awake runs; a second subscription would run
  // each tap twice.
  if (bound_) return;
  bound_ = true;
  if (Button* b = continueButton.Get()) b->onClick.Subscribe(this, [this] { Continue(); });
  if (Button* b = multiplyButton.Get()) b->onClick.Subscribe(this, [this] { MultiplyCurrencies(); });
}

void UIVictory::Show() {
  UIMenu::Show();
  // The screen is shown again for later victories, and Continue leaves this flag set, so it must
  // be cleared here or the buttons would stay dead.
  leaving_ = false;
  videoPending_ = false;
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(false);
  AppController* app = appController.Get();
  CoreController* core = Core();
  if (!app || !core) return;
  const CoreDef& def = core->Def();

  if (auto* c = scoreCounter.Get()) {
    c->Init(0);
    c->SetTargetValue(core->Score);
  }
  if (auto* c = levelCounter.Get()) c->Init(app->GetPlayerLevel());
  // Equalling the best score also shows the mark.
  if (Node* b = best.Get()) b->SetActive(core->Score >= app->GetBestScore());
  if (auto* c = savedFollowerCounter.Get()) {
    // The total is written into the format and the counter supplies the rest: with 8 to save,
    // "{0}/8" ends at "3/8" when 3 were saved.
    c->strFormat = "{0}/" + std::to_string(core->FollowerToSave);
    c->localized = false;
    c->Init(0);
    c->SetTargetValue(static_cast<int64_t>(core->FollowerSaved.size()));
  }
  const float ratio = KillRatio(core->AiKilledLevel, core->AiToKillLevel);
  if (auto* c = pushedAiRatioCounter.Get()) {
    c->Init(0);
    // The percentage is cut, not rounded: 2 of 3 shows 66.
    c->SetTargetValue(static_cast<int64_t>(ratio * 100.0f));
  }
  if (auto* c = pushedAiCounter.Get()) {
    c->strFormat = "{0}/" + std::to_string(core->AiToKillLevel);
    c->localized = false;
    c->Init(0);
    c->SetTargetValue(core->AiKilledLevel);
  }
  // Emptied before PlaceStars, which lights stars from the gauge's current value; a value left
  // from the last victory would light them at once. The real ratio is set later by Update.
  if (auto* g = pushedAiGauge.Get()) g->QuickResetToLevel(0, 0.0f);
  PlaceStars();

  // No next weapon hides the whole panel. Otherwise progress is a fraction, so 0.45 fills the
  // gauge to 0.45 and reads "45%".
  const auto [next, progress] = app->GetRatioForNextWeaponUnlock();
  if (Node* panel = futureWeaponReward.Get()) panel->SetActive(next != nullptr);
  if (next) {
    if (auto* g = futureWeaponRewardGauge.Get()) {
      g->QuickResetToLevel(0, 0.0f);
      g->SetTargetValue(progress, 0);
    }
    if (auto* t = futureWeaponRewardRatio.Get()) {
      std::string text;
      if (Toolkit::TextFormat::Format("{0:F0}%", {static_cast<double>(progress * 100.0f)}, text)) t->SetText(text);
    }
    if (Image* thumb = futureWeaponRewardThumbnail.Get()) {
      thumb->sprite = next->GetThumbnail();
      thumb->node().SetActive(thumb->sprite != nullptr);  // no picture rather than a blank square
    }
  }

  if (auto* c = coinsCont.Get()) {
    c->Init(0);
    c->SetTargetValue(core->CurrenciesWon);
  }
  if (auto* c = coinsMultiplierCounter.Get()) c->Init(def.currencyMultiplier);
  // The offer starts hidden; Update shows it once its time comes.
  if (Node* offer = multiplyCoinsCont.Get()) offer->SetActive(false);
  // Nothing to multiply, or already multiplied: no offer.
  multiplyShowTime_ = core->CurrenciesWon > 0 && !core->CurrenciesMultiplied && def.currencyMultiplier > 1
                          ? Time::unscaledTime + std::max(multiplyShowDelay, 0.0f)
                          : -1.0f;
}

void UIVictory::PlaceStars() {
  // Negative means that no gauge fill is waiting.
  delayBeforeStarsAnim = -1.0f;
  Node* container = starContainer.Get();
  CoreController* core = Core();
  if (!container || !core) return;
  stars.clear();
  // The stars of the last victory are placed again, so that showing the screen makes none
  // once there are enough.
  ReusedChildren<Animator> kept(container);
  float x0 = 0.0f, x1 = 0.0f;
  const Animator* prefab = starPrefab.Get();
  // x0 and x1 hold real edges only when this is true.
  const bool shown = prefab && GaugeEdges(pushedAiGauge.Get(), x0, x1);
  const Vector3 at = container->transform.Position();
  const RectTransform* parentRect = container->GetComponent<RectTransform>();
  // Without a prefab or gauge the list is empty, so the loop places nothing and SleepRest puts
  // away the stars already there.
  const std::span<const float> marks = shown ? std::span<const float>(core->Def().stars) : std::span<const float>();
  for (float r : marks) {
    Animator* star = kept.NextOrNew(*prefab);
    if (!star) continue;
    // With edges at 100 and 500, a mark at 0.5 stands at x 300; height and depth come from the
    // container.
    const Vector3 world{x0 + r * (x1 - x0), at.y, at.z};
    // The layout owns a user-interface element's position: it is placed through its rectangle.
    RectTransform* rect = star->node().GetComponent<RectTransform>();
    Vector2 local;
    if (rect && parentRect && parentRect->WorldToLocal({world.x, world.y}, local)) {
      rect->SetAnchoredPosition(local);
    } else {
      star->node().transform.SetPosition(world);
    }
    stars.emplace_back(star);
  }
  kept.SleepRest();
  if (!shown) return;
  const auto* ratio = pushedAiRatioCounter.Get();
  // The gauge waits as long as the ratio counter does, so both start together. A delay of 0 still
  // works, as the next time step takes it below zero.
  delayBeforeStarsAnim = ratio ? ratio->delay : 0.0f;
  // Sets the reused stars back to unlit before the first Update.
  LightStars();
}

void UIVictory::Update() {
  if (delayBeforeStarsAnim >= 0.0f) {
    // Unscaled time keeps the screen moving while the game's time is slowed or stopped.
    delayBeforeStarsAnim -= Time::unscaledDeltaTime;
    CoreController* core = Core();
    // The delay crosses zero once, so the fill starts once.
    if (delayBeforeStarsAnim < 0.0f && core) {
      if (auto* g = pushedAiGauge.Get()) g->SetTargetValue(KillRatio(core->AiKilledLevel, core->AiToKillLevel), 0);
    }
  }
  LightStars();
  if (multiplyShowTime_ >= 0.0f && Time::unscaledTime >= multiplyShowTime_) {
    // Cleared so that the offer is switched on a single time.
    multiplyShowTime_ = -1.0f;
    if (Node* offer = multiplyCoinsCont.Get()) offer->SetActive(true);
  }
}

void UIVictory::LightStars() {
  float x0 = 0.0f, x1 = 0.0f;
  const auto* gauge = pushedAiGauge.Get();
  if (stars.empty() || !GaugeEdges(gauge, x0, x1)) return;
  // With edges at 100 and 500 and the gauge at 0.6, the edge is at 340: a star at 300 is lit, one
  // at 460 is not.
  const float edge = x0 + (x1 - x0) * gauge->CurrentValue();
  for (const Ref<Animator>& ref : stars) {
    Animator* star = ref.Get();
    if (!star) continue;
    // A hair of slack so a star at 1.0 lights on a full gauge despite rounding.
    star->SetBool("IsReached", star->node().transform.Position().x <= edge + 0.01f);
  }
}

void UIVictory::MultiplyCurrencies() {
  if (videoPending_ || leaving_) return;
  // Until the video reports back, this blocks both another video and Continue.
  videoPending_ = true;
  Ref<UIVictory> self(this);
  PublisherSdkHelpers::ShowRewardedVideo([self](bool complete) {
    if (UIVictory* v = self.Get()) v->MultiplyCurrencyCallback(complete);
  });
}

void UIVictory::MultiplyCurrencyCallback(bool complete) {
  // Cleared ahead of the early return, or Continue would stay blocked when the level is gone.
  videoPending_ = false;
  CoreController* core = Core();
  if (!core) return;
  if (complete) core->MultiplyCurrencies();
  // An unfinished video leaves the offer up for another try.
  if (Node* offer = multiplyCoinsCont.Get()) offer->SetActive(!complete);
  if (complete) multiplyShowTime_ = -1.0f;
  // Read after the multiplication, so the counter moves on to the new total.
  if (auto* c = coinsCont.Get()) c->SetTargetValue(core->CurrenciesWon);
}

void UIVictory::Continue() {
  if (leaving_ || videoPending_) return;
  leaving_ = true;
  AppController* app = appController.Get();
  const WeaponDef* won = app ? app->TryUnlockWeapon() : nullptr;
  UIWeaponReward* reward = weaponReward.Get();
  if (won && reward) {
    reward->weaponDef = won;
    // The reward is shown before the other menus are hidden, because Hide checks whether it is up
    // to decide if the section row returns.
    reward->Show();
    if (Toolkit::UIMenusController* menus = menuController.Get()) menus->HideAllExcept(reward);
    return;
  }
  Quit();
}

void UIVictory::Quit() {
  Ref<UIVictory> self(this);
  // The application quits the level and the screen closes in the callback, once the interstitial
  // step has ended.
  PublisherSdkHelpers::ShowInterstitial([self] {
    UIVictory* v = self.Get();
    if (!v) return;
    if (AppController* app = v->appController.Get()) app->Quit();
    v->Hide();
  });
}

void UIVictory::Hide() {
  // Taken before the base class hides the node, so hiding a screen already closed does not bring
  // the section row back.
  const bool wasActive = node().ActiveSelf();
  UIMenu::Hide();
  // Drops an offer still waiting for its time.
  multiplyShowTime_ = -1.0f;
  // Hidden for the weapon reward, which keeps the section row away too.
  const UIWeaponReward* reward = weaponReward.Get();
  if (wasActive && !(reward && reward->IsShown())) {
    if (UIHUD* h = hud.Get()) h->SetProgressionvisible(true);
  }
}
