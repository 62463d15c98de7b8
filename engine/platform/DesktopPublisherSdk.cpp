/*
 * Plays the publisher SDK's part with placeholders. At most one video, rewarded or interstitial,
 * lives in video_: a Show call fills it, Tick ages it and EndVideo empties it. Results are handed
 * to Deliver instead of being called on the spot, and ended videos wait in ended_ until
 * DeliverEnded takes them. Banners and consent screens are plain flags for the rendering side to
 * read.
 */
#include "engine/platform/DesktopPublisherSdk.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SettingsFile.h"

namespace {
void Say(std::string_view text) { Log::Info("Publisher SDK: {}", text); }
std::string_view TagView(std::string_view tag) { return tag.empty() ? std::string_view("(no tag)") : tag; }
}  // namespace

DesktopPublisherSdk::DesktopPublisherSdk(Storage& storage, KeyValueStore& store, bool autoFinish)
    : storage_(storage), autoFinish_(autoFinish) {
  // Comes first because the log line below reports whether the file was found.
  ReloadSettings();
  // A real SDK keeps its own bookkeeping in the platform's key-value store; so do we.
  int session = store.GetInt("publisher.sessions") + 1;
  store.SetInt("publisher.sessions", session);
  Say(fmt::format("desktop stand-in, session {}, settings from {}", session,
                  fromFile_ ? SETTINGS_FILE : "defaults"));
}

void DesktopPublisherSdk::ReloadSettings() {
  SettingsFile file(storage_, SETTINGS_FILE, "Publisher SDK");
  fromFile_ = file.Exists();
  // Fresh defaults are the fallbacks, not the current settings, so a key removed from the file
  // doesn't keep its earlier value after a reload.
  Settings defaults;
  settings_.rewardedVideoAvailable = file.GetBool("rewardedVideoAvailable", defaults.rewardedVideoAvailable);
  settings_.rewardedVideoCompletes = file.GetBool("rewardedVideoCompletes", defaults.rewardedVideoCompletes);
  settings_.interstitialAvailable = file.GetBool("interstitialAvailable", defaults.interstitialAvailable);
  settings_.consentRulesApply = file.GetBool("consentRulesApply", defaults.consentRulesApply);
  settings_.cohort = file.GetString("cohort", defaults.cohort);
  // A negative duration becomes 0, which lets the video finish at once.
  settings_.videoSeconds = std::max(0.0f, file.GetFloat("videoSeconds", defaults.videoSeconds));
}

bool DesktopPublisherSdk::IsRewardedVideoAvailable() {
  // An interstitial on screen also makes rewarded videos unavailable.
  return !video_ && settings_.rewardedVideoAvailable;
}

void DesktopPublisherSdk::ShowRewardedVideo(VideoCallback onComplete, std::string_view tag) {
  Log::Info("Publisher SDK: ShowRewardedVideo {}", TagView(tag));
  if (!IsRewardedVideoAvailable()) {
    Say("no rewarded video available");
    // A refused request is still answered, with false, so the caller isn't left waiting.
    Deliver([cb = std::move(onComplete)] {
      if (cb) cb(false);
    });
    return;
  }
  Video v;
  v.rewarded = true;
  v.tag = std::string(tag);
  // Copied at the start, so reloading the settings doesn't change a running countdown.
  v.duration = settings_.videoSeconds;
  v.onRewarded = std::move(onComplete);
  video_ = std::move(v);
}

void DesktopPublisherSdk::NotifyRewardedVideoButtonShown(std::string_view tag) {
  Log::Info("Publisher SDK: NotifyRewardedVideoButtonShown {}", TagView(tag));
}

void DesktopPublisherSdk::ShowInterstitial(DoneCallback onComplete) {
  Say("ShowInterstitial");
  if (video_ || !settings_.interstitialAvailable) {
    Say("no interstitial shown");
    Deliver([cb = std::move(onComplete)] {
      if (cb) cb();
    });
    return;
  }
  Video v;
  v.duration = settings_.videoSeconds;
  v.onDone = std::move(onComplete);
  video_ = std::move(v);
}

float DesktopPublisherSdk::VideoSecondsLeft() const {
  return video_ ? std::max(0.0f, video_->duration - video_->elapsed) : 0.0f;
}

void DesktopPublisherSdk::FinishVideo() {
  // This also covers the case of no video, which EndVideo must not be called with.
  if (!CanFinishVideo()) return;  // the finish button is not shown yet
  // With rewardedVideoCompletes off, even a video that ran its full time reports false, which lets
  // the unrewarded path be tried.
  EndVideo(settings_.rewardedVideoCompletes);
}

void DesktopPublisherSdk::SkipVideo() {
  if (video_) EndVideo(false);
}

// Needs a video in video_. It is cleared before the completion is handed over, so that the
// callback finds the screen free for another one.
void DesktopPublisherSdk::EndVideo(bool watchedToEnd) {
  Video v = std::move(*video_);
  video_.reset();
  if (v.rewarded) {
    // Formatted on the stack: a video ends in play.
    Log::Info("Publisher SDK: rewarded video {} {}", TagView(v.tag), watchedToEnd ? "watched to the end" : "not completed");
  } else {
    Say("interstitial closed");
  }
  // Queued before Deliver, since the closure carries no video and takes the oldest entry. Each
  // ended video adds one entry and one delivery.
  ended_.emplace_back(std::move(v), watchedToEnd);
  Deliver([this] { DeliverEnded(); });
}

void DesktopPublisherSdk::DeliverEnded() {
  if (ended_.empty()) return;
  // Taken out first: the callback may show and end another video.
  auto [v, watchedToEnd] = std::move(ended_.front());
  ended_.erase(ended_.begin());
  if (v.rewarded) {
    if (v.onRewarded) v.onRewarded(watchedToEnd);
  } else if (v.onDone) {
    v.onDone();
  }
}

void DesktopPublisherSdk::Tick(float unscaledDelta) {
  if (video_) {
    // Negative deltas count as 0, so the countdown never runs backwards. A 3 second video ticked
    // by 1 second can finish on the third tick.
    video_->elapsed += std::max(0.0f, unscaledDelta);
    if (autoFinish_ && CanFinishVideo()) FinishVideo();
  }
  // Runs last, so a video that ended above has already been handed to Deliver.
  PublisherSdk::Tick(unscaledDelta);
}

void DesktopPublisherSdk::ShowBanner() {
  Say("ShowBanner");
  bannerShown_ = true;
}

void DesktopPublisherSdk::HideBanner() {
  Say("HideBanner");
  bannerShown_ = false;
}

void DesktopPublisherSdk::ShowCrossPromo() {
  Say("ShowCrossPromo");
  crossPromoShown_ = true;
}

void DesktopPublisherSdk::HideCrossPromo() {
  Say("HideCrossPromo");
  crossPromoShown_ = false;
}

void DesktopPublisherSdk::ShowConsentBanner() {
  Say("ShowConsentBanner");
  // Where the consent rules don't apply, the call is logged but no banner shows.
  consentBannerShown_ = settings_.consentRulesApply;
}

void DesktopPublisherSdk::OpenPrivacySettings() {
  Say("OpenPrivacySettings");
  privacySettingsShown_ = true;
}

void DesktopPublisherSdk::DismissConsentBanner() {
  Say("consent banner dismissed");
  consentBannerShown_ = false;
}

void DesktopPublisherSdk::ClosePrivacySettings() {
  Say("privacy settings closed");
  privacySettingsShown_ = false;
}

void DesktopPublisherSdk::DoConsentRulesApply(AnswerCallback answer) {
  // Copied so that the answer matches the logged value even if the settings are reloaded before
  // delivery.
  bool apply = settings_.consentRulesApply;
  Say(fmt::format("DoConsentRulesApply -> {}", apply));
  Deliver([cb = std::move(answer), apply] {
    if (cb) cb(apply);
  });
}

void DesktopPublisherSdk::NotifyGameStarted(std::string_view levelName) {
  Say("NotifyGameStarted " + std::string(levelName));
}

void DesktopPublisherSdk::NotifyGameFinished(bool completed, double score, std::string_view levelName) {
  Say(fmt::format("NotifyGameFinished {} {} {}", completed, score, levelName));
}

void DesktopPublisherSdk::NotifyGameInteractable() { Say("NotifyGameInteractable"); }

std::string DesktopPublisherSdk::GetPlayerCohort() { return settings_.cohort; }
