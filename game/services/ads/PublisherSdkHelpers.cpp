/*
 * Routes ad requests to the publisher SDK, except that a development run answers rewarded videos
 * itself from editorRvReady. ShowRewardedVideo makes the availability check on its own, so callers
 * need not ask first.
 */
#include "game/services/ads/PublisherSdkHelpers.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"

bool PublisherSdkHelpers::IsRewardedVideoAvailable(bool bypassEditorCheck) {
  if (!Application::isDevelopmentRun || bypassEditorCheck) return Platform::GetPublisherSdk().IsRewardedVideoAvailable();
  return editorRvReady;
}

void PublisherSdkHelpers::ShowRewardedVideo(RvCallback onComplete, std::string_view tag) {
  if (IsRewardedVideoAvailable(false)) {
    if (Application::isDevelopmentRun) {
      if (onComplete) onComplete(true);
    } else {
      Platform::GetPublisherSdk().ShowRewardedVideo(std::move(onComplete), tag);
    }
  } else {
    // The caller hears the refusal before the notice opens, so it never waits on a popup.
    if (onComplete) onComplete(false);
    if (onTryToShowUnavailableRV.HasSubscribers()) onTryToShowUnavailableRV.Invoke();
  }
  // Starting from true, a development run grants the first request, refuses the second and grants
  // the third. The flip follows the callback, so onComplete starts with the availability this
  // request was judged by.
  editorRvReady = !editorRvReady;
}

void PublisherSdkHelpers::NotifyRewardedVideoButtonShown(std::string_view tag) {
  Platform::GetPublisherSdk().NotifyRewardedVideoButtonShown(tag);
}

void PublisherSdkHelpers::ShowInterstitial(std::function<void()> onComplete) {
  Platform::GetPublisherSdk().ShowInterstitial(std::move(onComplete));
}

void PublisherSdkHelpers::ShowBanner() { Platform::GetPublisherSdk().ShowBanner(); }

void PublisherSdkHelpers::HideBanner() { Platform::GetPublisherSdk().HideBanner(); }
