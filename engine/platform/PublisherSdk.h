#pragma once
// The publisher's SDK: ads, game-progress notifications, privacy consent, the
// cross-promotion widget and the player's A/B cohort. Completions (videos, interstitials,
// the consent question) arrive on the main thread in a later frame, delivered by Tick,
// which PlatformSystem calls once per frame; never inside the call that asked.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/MainThreadQueue.h"

class PublisherSdk {
 public:
  using VideoCallback = std::function<void(bool watchedToEnd)>;
  using DoneCallback = std::function<void()>;
  using AnswerCallback = std::function<void(bool)>;

  virtual ~PublisherSdk() = default;

  virtual bool IsRewardedVideoAvailable() = 0;
  // `tag` names the placement ("Respawn"); empty for none. onComplete(true) only when the
  // video was watched to the end; an unavailable video completes with false.
  virtual void ShowRewardedVideo(VideoCallback onComplete, std::string_view tag) = 0;
  virtual void NotifyRewardedVideoButtonShown(std::string_view tag) = 0;
  // The callback always comes, whether an ad was shown or not; it may be empty.
  virtual void ShowInterstitial(DoneCallback onComplete) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowCrossPromo() = 0;
  virtual void HideCrossPromo() = 0;
  virtual void ShowConsentBanner() = 0;
  virtual void OpenPrivacySettings() = 0;
  virtual void DoConsentRulesApply(AnswerCallback answer) = 0;
  virtual void NotifyGameStarted(std::string_view levelName) = 0;
  virtual void NotifyGameFinished(bool completed, double score, std::string_view levelName) = 0;
  virtual void NotifyGameInteractable() = 0;
  // The cohort the SDK's remote configuration holds for the player; "" for none.
  virtual std::string GetPlayerCohort() = 0;

  // Main thread, once per frame: moves the SDK's own clock and delivers completions
  // posted in earlier frames.
  virtual void Tick(float unscaledDelta);

 protected:
  void Deliver(std::function<void()> completion) { completions_.Post(std::move(completion)); }
  std::size_t PendingCompletions() const { return completions_.Pending(); }

 private:
  MainThreadQueue completions_;
};
