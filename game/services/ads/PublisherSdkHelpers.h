#pragma once
// The only way the game asks for rewarded videos: adds the availability check, the notice
// when a video was asked for while none was available, and a simulation for development
// runs (Application::isDevelopmentRun), where availability alternates from one request to
// the next. Interstitials and the banner pass straight to the publisher SDK.
//
// Main thread, except subscribing to and unsubscribing from onTryToShowUnavailableRV,
// which any thread may do.
#include <functional>
#include <string_view>

#include "game/services/ads/CallbackList.h"

class PublisherSdkHelpers {
 public:
  using RvCallback = std::function<void(bool watchedToEnd)>;

  // Raised after a caller was refused a video because none was available; the root menu
  // shows "no video available" on it.
  static inline Toolkit::CallbackList onTryToShowUnavailableRV;
  // Simulated availability of development runs; flips after every request.
  static inline bool editorRvReady = true;

  // Outside development runs, or with bypassEditorCheck, asks the SDK; in a development
  // run answers editorRvReady.
  static bool IsRewardedVideoAvailable(bool bypassEditorCheck = false);
  // onComplete(true) only for a video watched to the end. When none is available,
  // onComplete(false) comes at once, then onTryToShowUnavailableRV. A development run
  // grants the video at once. `tag` names the placement ("Respawn"); empty for none.
  static void ShowRewardedVideo(RvCallback onComplete, std::string_view tag = {});
  // A rewarded-video button with this placement tag became visible.
  static void NotifyRewardedVideoButtonShown(std::string_view tag);

  // onComplete always comes, in a later frame, whether an ad was shown or not.
  static void ShowInterstitial(std::function<void()> onComplete);
  static void ShowBanner();
  static void HideBanner();

  // Kept for the testers' tools; cohorts come from the SDK's remote configuration.
  static void AddDebugCohort(std::string_view /*cohort*/) {}
};
