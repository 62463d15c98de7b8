#pragma once
// The rewards popup (idle earnings): the amount counts up, the reason shows, and the player
// either collects or, when a doubling was offered, watches a rewarded video first. Either
// way the collect callback runs exactly once, after the popup has gone (HideDone, the end
// of its hide clip). A refused or unavailable video leaves the popup open and the amount
// unchanged.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class UIRewardsPopup : public UIMenu {
 public:
  using DoubleCallback = std::function<void(std::function<void(bool)>)>;

  Ref<Toolkit::UIIncrementableCounter> currency, currencyBtn, doubleCurrencyBtn;
  Ref<Node> collectBtn, doubleBtn;
  Ref<Toolkit::TextWrapper> reasonTxt;
  Ref<Node> crossPromoSpace;
  int32_t idleRewardedVideoMultiplier = 2;  // shown on the double button
  std::function<void()> collectCallback;
  DoubleCallback doubleCallback;
  bool collected = false;

  virtual void ShowWithRewards(int64_t currencyWon, const std::string& reasonMessage, std::function<void()> collect,
                               DoubleCallback doubleIt);
  void CollectAndQuit();
  void DoubleAndQuit();
  void Hide() override;
  virtual void HideDone();
  // Shown, or hiding and not yet gone.
  bool IsBusy() const { return node().ActiveSelf(); }

  void Awake() override;

  static void Reflect(Reflector<UIRewardsPopup>& r) {
    r.Field("currency", &UIRewardsPopup::currency)
        .Field("currencyBtn", &UIRewardsPopup::currencyBtn)
        .Field("doubleCurrencyBtn", &UIRewardsPopup::doubleCurrencyBtn)
        .Field("collectBtn", &UIRewardsPopup::collectBtn)
        .Field("doubleBtn", &UIRewardsPopup::doubleBtn)
        .Field("reasonTxt", &UIRewardsPopup::reasonTxt)
        .Field("crossPromoSpace", &UIRewardsPopup::crossPromoSpace);
  }

 private:
  bool bound_ = false;
};
