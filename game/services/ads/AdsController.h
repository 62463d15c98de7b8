#pragma once
// The toolkit's ads front: asks the designer-set provider and answers Failed at once when
// there is none or it is not ready, so a caller always hears back.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/services/ads/IAdsProvider.h"

namespace Toolkit {

class AdsController : public Behaviour {
 public:
  Ref<IAdsProvider> provider;

  void ShowVideoAd(AdCallback callback);
  void ShowRewardedAd(AdCallback callback);
  bool RewardedVideoReady() const;
  bool BannerReady() const;
  void ShowBanner();
  void HideBanner();

  static void Reflect(Reflector<AdsController>& r) { r.Field("provider", &AdsController::provider); }
};

}  // namespace Toolkit
