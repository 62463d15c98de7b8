/*
 * Stands between the game and whichever ads provider is set, checking that it exists and is ready
 * before passing a request on. For video and rewarded ads the caller's callback is either handed
 * to the provider or called here with Failed, not both. Banner requests carry no callback, so a
 * refusal shows only in the log.
 */
#include "game/services/ads/AdsController.h"

#include <utility>

#include "engine/core/Log.h"

namespace Toolkit {

namespace {
// Callers may pass an empty callback, and invoking an empty std::function would throw.
void Fail(const AdCallback& callback) {
  if (callback) callback(AdResult::Failed);
}
}  // namespace

void AdsController::ShowVideoAd(AdCallback callback) {
  Log::Info("ShowVideoAd", this);
  IAdsProvider* p = provider.Get();
  if (!p) {
    Log::Error("No video provider defined", this);
    Fail(callback);
  } else if (p->InterstitialReady()) {
    // The callback is moved only on this branch; the others still need it for Fail.
    p->ShowInterstitialAd(std::move(callback));
  } else {
    Log::Info("Interstitial ad provider not ready", this);
    Fail(callback);
  }
}

void AdsController::ShowRewardedAd(AdCallback callback) {
  Log::Info("ShowRewardedAd", this);
  IAdsProvider* p = provider.Get();
  if (!p) {
    Log::Error("No video provider defined", this);
    Fail(callback);
  } else if (p->RewardedReady()) {
    p->ShowRewardedAd(std::move(callback));
  } else {
    Log::Info("Rewarded ad provider not ready", this);
    Fail(callback);
  }
}

bool AdsController::RewardedVideoReady() const {
  IAdsProvider* p = provider.Get();
  return p && p->RewardedReady();
}

bool AdsController::BannerReady() const {
  IAdsProvider* p = provider.Get();
  return p && p->BannerReady();
}

void AdsController::ShowBanner() {
  Log::Info("ShowBanner", this);
  IAdsProvider* p = provider.Get();
  if (!p) {
    Log::Error("No video provider defined", this);
    return;
  }
  if (p->BannerReady()) {
    p->ShowBanner();
  } else {
    Log::Info("Banner ad provider not ready", this);
  }
}

void AdsController::HideBanner() {
  Log::Info("HideBanner", this);
  // Hiding does not depend on readiness, and a missing provider is passed over without an error.
  if (IAdsProvider* p = provider.Get()) p->HideBanner();
}

}  // namespace Toolkit
