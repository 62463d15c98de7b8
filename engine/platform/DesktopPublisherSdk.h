#pragma once
// The publisher SDK on a desktop: no ad network, but the same flow. Every call is logged
// as "Publisher SDK: ...". Ads show as a placeholder video that lasts `videoSeconds`;
// the rendering side draws it from the state below and calls FinishVideo once the
// countdown is over, or SkipVideo. With `autoFinish` (headless runs) it finishes by
// itself when its time is up.
//
// Optional settings in the data folder, "publisher_sdk.json" (defaults shown):
//   { "rewardedVideoAvailable": true, "rewardedVideoCompletes": true,
//     "interstitialAvailable": true, "consentRulesApply": false,
//     "cohort": "", "videoSeconds": 3 }
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PublisherSdk.h"

class KeyValueStore;
class Storage;

class DesktopPublisherSdk final : public PublisherSdk {
 public:
  static constexpr const char* SETTINGS_FILE = "publisher_sdk.json";

  // `storage` and `store` must outlive the SDK.
  DesktopPublisherSdk(Storage& storage, KeyValueStore& store, bool autoFinish);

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
  void Tick(float unscaledDelta) override;

  // What the screen shows, for the rendering side.
  bool IsVideoShowing() const { return video_.has_value(); }
  bool IsVideoRewarded() const { return video_ && video_->rewarded; }
  std::string VideoTag() const { return video_ ? video_->tag : std::string(); }
  float VideoSecondsLeft() const;
  // The finish button shows once the countdown is over.
  bool CanFinishVideo() const { return video_ && VideoSecondsLeft() <= 0.0f; }
  // Ends the video as watched (only once it can finish; refused before).
  void FinishVideo();
  // Closes the video early: a rewarded one reports not watched.
  void SkipVideo();
  bool BannerShown() const { return bannerShown_; }
  bool CrossPromoShown() const { return crossPromoShown_; }
  bool ConsentBannerShown() const { return consentBannerShown_; }
  bool PrivacySettingsShown() const { return privacySettingsShown_; }
  // The player's answers on the placeholders: the SDK keeps no consent choice of its own.
  void DismissConsentBanner();
  void ClosePrivacySettings();
  // Reads the settings file again (it is read once at start).
  void ReloadSettings();

 private:
  struct Video {
    bool rewarded = false;
    std::string tag;
    float duration = 3.0f;
    float elapsed = 0.0f;
    VideoCallback onRewarded;
    DoneCallback onDone;
  };
  void EndVideo(bool watchedToEnd);
  void DeliverEnded();
  // Ended videos whose completion is on its way, oldest first. Their callbacks wait here
  // rather than in the delivered closure, which then needs no heap block.
  std::vector<std::pair<Video, bool>> ended_;

  struct Settings {
    bool rewardedVideoAvailable = true;
    bool rewardedVideoCompletes = true;
    bool interstitialAvailable = true;
    bool consentRulesApply = false;
    std::string cohort;
    float videoSeconds = 3.0f;
  };

  Storage& storage_;
  Settings settings_;
  bool fromFile_ = false;
  bool autoFinish_;
  std::optional<Video> video_;
  bool bannerShown_ = false;
  bool crossPromoShown_ = false;
  bool consentBannerShown_ = false;
  bool privacySettingsShown_ = false;
};
