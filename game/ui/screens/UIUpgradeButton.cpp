/*
 * Redraws an upgrade button from the stat's level, the price and any free offer, and sends taps to
 * the application controller. Refresh has to run first, since it stores the controller that
 * OnClick uses. A tap's result comes back through a callback that plays an animation and, on
 * success, raises onUpgrade; the button does not redraw itself there.
 */
#include "game/ui/screens/UIUpgradeButton.h"

#include "game/app/AppController.h"
#include "game/meta/LevelsHandler.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/ui/screens/ScreenTexts.h"

void UIUpgradeButton::Start() {
  if (bound_) return;
  bound_ = true;
  if (Button* b = button.Get()) b->onClick.Subscribe(this, [this] { OnClick(); });
}

void UIUpgradeButton::SetAnimBool(const char* name, bool on) {
  Animator* a = animator.Get();
  // An animator that lacks the parameter is skipped, so layouts may leave some out.
  if (a && a->HasParameter(name)) a->SetBool(name, on);
}

void UIUpgradeButton::SetAnimTrigger(const char* name) {
  Animator* a = animator.Get();
  if (a && a->HasParameter(name)) a->SetTrigger(name);
}

bool UIUpgradeButton::Refresh(const LevelsHandler& levels, AppController& app) {
  app_ = &app;
  const BaseLevelHandler* h = levels.GetLevel(type);
  // A stat without a handler is not ready, and its drawn texts and marks stay as they were.
  if (!h) {
    ready_ = false;
    return false;
  }
  const bool free = app.IsUpgradeFree(h->type);
  ready_ = app.CanUpgrade(h, free);
  // Maxed: not buyable even for free.
  const bool maxed = !app.CanUpgrade(h, true);
  const double v = levels.GetFloatValue(type);
  const auto price = app.GetLevelCost(*h).count;
  const auto* loc = Toolkit::LocalizationManager::Instance();
  // The leading true differs from the default record, so the first Refresh always writes the
  // texts.
  const ShownTexts now{true, h->levelIdx, v, static_cast<int64_t>(price), loc ? loc->CurrentLocale() : nullptr};
  // The texts follow the stat's level and the language only; the currency, which changes
  // with every coin of a level, just moves the marks.
  if (!(now == shown_)) {
    shown_ = now;
    if (auto* c = cost.Get()) c->Init(price);
    // Levels are stored from 0 and shown from 1: index 4 reads as 5.
    if (auto* l = level.Get()) l->Init(h->levelIdx + 1);
    if (auto* t = title.Get()) t->SetText(ScreenTexts::Localize(format));
    notifDescription_ = ScreenTexts::Localize(format_notif, {v}) + "\n<color=#FE3E11>" +
                        ScreenTexts::Localize(level_format, {static_cast<int64_t>(h->levelIdx) + 1}) + "</color>";
    if (auto* t = value.Get()) t->SetText(ScreenTexts::Localize(format_value, {v}));
  }
  if (auto* c = cost.Get()) c->node().SetActive(!maxed && !free);
  SetAnimBool("ready", ready_);
  SetAnimBool("free", free);
  if (Node* mark = readyMark.Get()) mark->SetActive(ready_ && !free);
  // A free offer on a maxed stat shows just the max mark.
  if (Node* mark = freeMark.Get()) mark->SetActive(free && !maxed);
  if (Node* mark = maxMark.Get()) mark->SetActive(maxed);
  return ready_;
}

void UIUpgradeButton::OnClick() {
  AppController* app = app_.Get();
  if (!app) return;
  // The answer may come after a video, so the button is looked up again then.
  Ref<UIUpgradeButton> self(this);
  app->TryUpgrade(type, [self](bool upgraded) {
    UIUpgradeButton* b = self.Get();
    if (!b) return;
    if (upgraded) {
      b->SetAnimTrigger("upgrade");
      b->onUpgrade.Invoke();
    } else {
      b->SetAnimTrigger("NotEnoughCurrency");
    }
  });
}

void UIUpgradeButton::SetLocked(bool locked) { SetAnimBool("locked", locked); }
