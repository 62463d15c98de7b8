#pragma once
// A publisher SDK that does what the test says and records every call, in order, as a
// line: "ShowRewardedVideo Respawn", "ShowInterstitial", "NotifyGameFinished true 120 3".
// Completions come in the next frame, as from the real SDK; with `holdVideos` a video
// waits until the test finishes it.
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"

class ScriptedPublisherSdk final : public PublisherSdk {
 public:
  bool rewardedAvailable = true;
  bool rewardedCompletes = true;  // watched to the end, or closed early
  bool consentRulesApply = false;
  std::string cohort;
  bool holdVideos = false;

  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(VideoCallback onComplete, std::string_view tag) override;
  void NotifyRewardedVideoButtonShown(std::string_view tag) override;
  void ShowInterstitial(DoneCallback onComplete) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowCrossPromo() override;
  void HideCrossPromo() override;
  void ShowConsentBanner() override;
  void OpenPrivacySettings() override;
  void DoConsentRulesApply(AnswerCallback answer) override;
  void NotifyGameStarted(std::string_view levelName) override;
  void NotifyGameFinished(bool completed, double score, std::string_view levelName) override;
  void NotifyGameInteractable() override;
  std::string GetPlayerCohort() override;

  const std::vector<std::string>& Calls() const { return calls_; }
  int CallCount(std::string_view line) const;
  void ClearCalls() { calls_.clear(); }
  bool BannerShown() const { return bannerShown_; }
  bool CrossPromoShown() const { return crossPromoShown_; }
  // Held videos (holdVideos): how many wait, and ending the oldest; its callback comes
  // in the next frame.
  std::size_t HeldVideos() const { return held_.size(); }
  void FinishHeldVideo(bool watchedToEnd);

 private:
  std::vector<std::string> calls_;
  std::vector<VideoCallback> held_;
  bool bannerShown_ = false;
  bool crossPromoShown_ = false;
};
