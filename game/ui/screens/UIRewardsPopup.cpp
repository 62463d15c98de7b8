/*
 * Both buttons end in Hide, and Hide ends in HideDone, reached through the animation event or
 * directly when there is no hide animation. HideDone alone runs the collect callback. The
 * collected flag makes the first successful choice final, so later clicks and late video results
 * are ignored.
 */
#include "game/ui/screens/UIRewardsPopup.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "game/ui/screens/ScreenTexts.h"

void UIRewardsPopup::Awake() {
  UIMenu::Awake();
  if (bound_) return;
  bound_ = true;
  AnimationEventReceiver::Register(*this, "HideDone", [this](const AnimationEvent&) { HideDone(); });
  auto bind = [this](const Ref<Node>& target, void (UIRewardsPopup::*action)()) {
    Node* n = target.Get();
    // The fields point at nodes, so the Button is looked up on them; a node without one gets no
    // action.
    if (Button* b = n ? n->GetComponent<Button>() : nullptr) b->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  bind(collectBtn, &UIRewardsPopup::CollectAndQuit);
  bind(doubleBtn, &UIRewardsPopup::DoubleAndQuit);
}

void UIRewardsPopup::ShowWithRewards(int64_t currencyWon, const std::string& reasonMessage,
                                     std::function<void()> collect, DoubleCallback doubleIt) {
  collectCallback = std::move(collect);
  doubleCallback = std::move(doubleIt);
  if (auto* c = currency.Get()) c->SetTargetValue(currencyWon);
  if (auto* c = currencyBtn.Get()) c->SetTargetValue(currencyWon);
  // This counter shows the factor, 2 by default, not the multiplied amount.
  if (auto* c = doubleCurrencyBtn.Get()) c->SetTargetValue(idleRewardedVideoMultiplier);
  if (auto* t = reasonTxt.Get()) t->SetText(ScreenTexts::Localize(reasonMessage));
  if (Node* d = doubleBtn.Get()) d->SetActive(static_cast<bool>(doubleCallback));
  collected = false;
  if (Node* space = crossPromoSpace.Get()) space->SetActive(false);
  Show();
}

void UIRewardsPopup::CollectAndQuit() {
  if (collected) return;
  collected = true;
  Hide();
}

void UIRewardsPopup::DoubleAndQuit() {
  if (collected || !doubleCallback) return;
  Ref<UIRewardsPopup> self(this);
  // While the video is pending the player can still collect, or the popup can be destroyed; both
  // are checked again when the result arrives. Success only closes the popup: no amount is changed
  // here.
  doubleCallback([self](bool success) {
    UIRewardsPopup* popup = self.Get();
    if (!popup || !success || popup->collected) return;
    popup->collected = true;
    popup->Hide();
  });
}

void UIRewardsPopup::Hide() {
  const bool animated = GetAnimParameter("Hide").has_value();
  UIMenu::Hide();
  // Without a hide clip nothing would call HideDone: the popup is gone now.
  if (!animated) HideDone();
}

void UIRewardsPopup::HideDone() {
  DisableNow();
  // Taken out and cleared before the call, so the callback may open the popup again with a new
  // collect callback, and a repeated HideDone finds nothing to run.
  std::function<void()> callback = std::move(collectCallback);
  collectCallback = nullptr;
  if (callback) callback();
}
