#pragma once
// An ad network behind the toolkit's AdsController. The game's screens go through
// PublisherSdkHelpers instead. Main thread; a Show call's callback may come in a later
// frame, but it always comes.
#include "engine/core/Behaviour.h"
#include "game/services/ads/AdResult.h"

namespace Toolkit {

class IAdsProvider : public Behaviour {
 public:
  virtual bool InterstitialReady() = 0;
  virtual void ShowInterstitialAd(AdCallback callback) = 0;
  virtual bool RewardedReady() = 0;
  virtual void ShowRewardedAd(AdCallback callback) = 0;
  virtual bool BannerReady() { return false; }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
};

}  // namespace Toolkit
