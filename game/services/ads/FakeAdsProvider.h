/*
 * Answers ad requests with placeholder screens, one for interstitials and one for rewarded videos.
 * Readiness is just the truth of the screen's reference. Both Show calls go through Play, which
 * hands the callback to the screen or fails it on the spot.
 */
#pragma once
// Development ads: placeholder video screens stand in for an ad network.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/services/ads/IAdsProvider.h"
#include "game/services/ads/UIFakeVideoAd.h"

namespace Toolkit {

class FakeAdsProvider : public IAdsProvider {
 public:
  Ref<UIFakeVideoAd> fakeVideoAdObj;
  Ref<UIFakeVideoAd> fakeRewardedVideoAdObj;

  bool InterstitialReady() override { return static_cast<bool>(fakeVideoAdObj); }
  void ShowInterstitialAd(AdCallback callback) override { Play(fakeVideoAdObj, std::move(callback)); }
  bool RewardedReady() override { return static_cast<bool>(fakeRewardedVideoAdObj); }
  void ShowRewardedAd(AdCallback callback) override { Play(fakeRewardedVideoAdObj, std::move(callback)); }

  static void Reflect(Reflector<FakeAdsProvider>& r) {
    r.Field("fakeVideoAdObj", &FakeAdsProvider::fakeVideoAdObj)
        .Field("fakeRewardedVideoAdObj", &FakeAdsProvider::fakeRewardedVideoAdObj);
  }

 private:
  // Looks the screen up again, so a caller that skipped the ready check still gets an answer when
  // the reference leads nowhere.
  static void Play(const Ref<UIFakeVideoAd>& screen, AdCallback callback) {
    if (UIFakeVideoAd* s = screen.Get()) {
      s->Show(std::move(callback));
    } else if (callback) {
      callback(AdResult::Failed);  // the screen went away after the ready check
    }
  }
};

}  // namespace Toolkit
