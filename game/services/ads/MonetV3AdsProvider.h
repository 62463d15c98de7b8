#pragma once
// Placeholder for an ad network that was never integrated: never ready, every request
// fails at once. Its ids are kept for the designers; none is read.
#include <string>

#include "engine/data/Reflector.h"
#include "game/services/ads/IAdsProvider.h"

namespace Toolkit {

class MonetV3AdsProvider : public IAdsProvider {
 public:
  std::string rewardedPlacementId = "rewardedVideo";
  std::string simplePlacementId = "video";
  std::string bannerPlacementId = "banner";
  std::string androidGameId;
  std::string iosGameId;

  bool InterstitialReady() override { return false; }
  void ShowInterstitialAd(AdCallback callback) override {
    if (callback) callback(AdResult::Failed);
  }
  bool RewardedReady() override { return false; }
  void ShowRewardedAd(AdCallback callback) override {
    if (callback) callback(AdResult::Failed);
  }

  static void Reflect(Reflector<MonetV3AdsProvider>& r) {
    r.Field("rewardedPlacementId", &MonetV3AdsProvider::rewardedPlacementId)
        .Field("simplePlacementId", &MonetV3AdsProvider::simplePlacementId)
        .Field("bannerPlacementId", &MonetV3AdsProvider::bannerPlacementId)
        .Field("androidGameId", &MonetV3AdsProvider::androidGameId)
        .Field("iosGameId", &MonetV3AdsProvider::iosGameId);
  }
};

}  // namespace Toolkit
