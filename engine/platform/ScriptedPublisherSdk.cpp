/*
 * Records calls as text lines and answers from the public flags. Callbacks are not run inside the
 * call: they are wrapped with their result and given to Deliver, and the inherited Tick runs them
 * in a later frame. A held video waits in held_ and enters that path only through FinishHeldVideo.
 */
#include "engine/platform/ScriptedPublisherSdk.h"

#include <algorithm>
#include <cmath>

namespace {
// 120.0 gives "120" and 2.5 gives "2.500000". The 1e15 bound keeps the cast within long long and
// sends infinity to the second return.
std::string Number(double v) {
  // Whole scores print without a fraction, so expected lines read naturally.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}
}  // namespace

bool ScriptedPublisherSdk::IsRewardedVideoAvailable() { return rewardedAvailable; }

void ScriptedPublisherSdk::ShowRewardedVideo(VideoCallback onComplete, std::string_view tag) {
  calls_.push_back(tag.empty() ? "ShowRewardedVideo" : "ShowRewardedVideo " + std::string(tag));
  // Checked before holdVideos, so an unavailable video is never held and completes with false.
  if (!rewardedAvailable) {
    Deliver([cb = std::move(onComplete)] {
      if (cb) cb(false);
    });
    return;
  }
  if (holdVideos) {
    held_.push_back(std::move(onComplete));
    return;
  }
  // The result is copied now, so changing rewardedCompletes before the next Tick does not affect a
  // video already asked for.
  Deliver([cb = std::move(onComplete), result = rewardedCompletes] {
    if (cb) cb(result);
  });
}

// Ends the oldest held video with the caller's result, not rewardedCompletes; does nothing when
// none is held.
void ScriptedPublisherSdk::FinishHeldVideo(bool watchedToEnd) {
  if (held_.empty()) return;
  VideoCallback cb = std::move(held_.front());
  held_.erase(held_.begin());
  Deliver([cb = std::move(cb), watchedToEnd] {
    if (cb) cb(watchedToEnd);
  });
}

void ScriptedPublisherSdk::NotifyRewardedVideoButtonShown(std::string_view tag) {
  calls_.push_back("NotifyRewardedVideoButtonShown " + std::string(tag));
}

void ScriptedPublisherSdk::ShowInterstitial(DoneCallback onComplete) {
  calls_.push_back("ShowInterstitial");
  // The wrapper is posted even for an empty callback, so it counts as pending; the test inside
  // avoids calling an empty std::function, which would throw.
  Deliver([cb = std::move(onComplete)] {
    if (cb) cb();
  });
}

void ScriptedPublisherSdk::ShowBanner() {
  calls_.push_back("ShowBanner");
  bannerShown_ = true;
}

void ScriptedPublisherSdk::HideBanner() {
  calls_.push_back("HideBanner");
  bannerShown_ = false;
}

void ScriptedPublisherSdk::ShowCrossPromo() {
  calls_.push_back("ShowCrossPromo");
  crossPromoShown_ = true;
}

void ScriptedPublisherSdk::HideCrossPromo() {
  calls_.push_back("HideCrossPromo");
  crossPromoShown_ = false;
}

void ScriptedPublisherSdk::ShowConsentBanner() { calls_.push_back("ShowConsentBanner"); }

void ScriptedPublisherSdk::OpenPrivacySettings() { calls_.push_back("OpenPrivacySettings"); }

void ScriptedPublisherSdk::DoConsentRulesApply(AnswerCallback answer) {
  calls_.push_back("DoConsentRulesApply");
  // Takes the answer at the time of the question, like the video result.
  Deliver([cb = std::move(answer), apply = consentRulesApply] {
    if (cb) cb(apply);
  });
}

void ScriptedPublisherSdk::NotifyGameStarted(std::string_view levelName) {
  calls_.push_back("NotifyGameStarted " + std::string(levelName));
}

void ScriptedPublisherSdk::NotifyGameFinished(bool completed, double score, std::string_view levelName) {
  calls_.push_back(std::string("NotifyGameFinished ") + (completed ? "true " : "false ") + Number(score) + " " +
                   std::string(levelName));
}

void ScriptedPublisherSdk::NotifyGameInteractable() { calls_.push_back("NotifyGameInteractable"); }

std::string ScriptedPublisherSdk::GetPlayerCohort() { return cohort; }

// Compares whole lines: "ShowRewardedVideo" does not count "ShowRewardedVideo Respawn".
int ScriptedPublisherSdk::CallCount(std::string_view line) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), line));
}
