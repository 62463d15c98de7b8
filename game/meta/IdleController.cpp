/*
 * Turns the time since the saved stamp into an offer of currency and pays it out. The first
 * SetConf, or a return from the background, raises shouldGiveRewards when enough time has passed,
 * and ShouldGiveIdleRewards tests it again together with the feature flag and the amount. From
 * there the order matters: GetPendingIdleRewards freezes the amount and its time,
 * applyRewardedVideoRewards may multiply it, and ApplyPendingIdleRewards pays it and moves the
 * stamp.
 */
#include "game/meta/IdleController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "game/app/SavedDataController.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"

int64_t& IdleController::LastIdleGetTime() {
  assert(savedDataController && "IdleController needs its savedDataController set in the scene");
  return savedDataController->SavedData().lastIdleGetTime;
}

void IdleController::Save() { savedDataController->SaveData(); }

void IdleController::SetConf(const IdleConf& newConf) {
  conf = newConf;
  InitIdle();
  // Only the first conf after launch makes this test; later calls just replace the rules.
  if (justStarted && IsMinIdleDurationDone()) shouldGiveRewards = true;
  justStarted = false;
}

void IdleController::InitIdle() {
  // A negative stamp means none was ever set. Any other value is kept, so a repeated call changes
  // nothing.
  if (LastIdleGetTime() >= 0) return;
  LastIdleGetTime() = clock_->NowTicks();
  Save();
}

double IdleController::GetIdleDurations() {
  const int64_t last = LastIdleGetTime();
  const int64_t now = clock_->NowTicks();
  if (last < 0 || last > now) return 0.0;
  // At idleSpeed 60 one real minute counts as an hour; a negative speed counts as 0.
  const double away = static_cast<double>(now - last) / UtcClock::TICKS_PER_SECOND * std::max(idleSpeed, 0);
  const double max = conf ? std::max(conf->maxIdleDurationSeconds, 0.0) : 0.0;
  return std::min(away, max);
}

bool IdleController::IsMinIdleDurationDone() { return conf && GetIdleDurations() >= conf->minIdleDurationSeconds; }

SavedDataTU IdleController::GetCurrentIdleRewards() {
  const double hours = GetIdleDurations() / 3600.0;
  const double rate = conf ? std::max(static_cast<double>(conf->rewardsPerHour), 0.0) : 0.0;
  // The fraction is dropped: 1.5 hours at 25 per hour gives 37. The cap comes before the cast
  // because converting a double too large for int32_t is undefined.
  const double amount = std::min(std::trunc(hours * rate), static_cast<double>(std::numeric_limits<int32_t>::max()));
  return SavedDataTU(SavedDataTUType::CURRENCY, static_cast<int32_t>(amount));
}

bool IdleController::ShouldGiveIdleRewards() {
  Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
  if (!features || !features->IsFeatureActive(ABFeatures::FEAT_INCREMENTAL_UPGRADES)) return false;
  return shouldGiveRewards && IsMinIdleDurationDone() && GetCurrentIdleRewards().count > 0;
}

SavedDataTU IdleController::GetPendingIdleRewards() {
  pendingIdleTime = clock_->NowTicks();
  pendingIdleRewards = GetCurrentIdleRewards();
  hasPending = true;
  rvApplied = false;
  shouldGiveRewards = false;
  return pendingIdleRewards;
}

void IdleController::applyRewardedVideoRewards() {
  // A second call before the payout changes nothing: 100 with a multiplier of 2 stays 200.
  if (rvApplied) return;
  const int64_t factor = conf ? std::max(conf->rewardedVideoMultiplier, 0) : 1;
  pendingIdleRewards.count *= factor;
  rvApplied = true;
}

void IdleController::ApplyPendingIdleRewards() {
  if (!hasPending) return;
  savedDataController->SavedData().inventory.AddReward(pendingIdleRewards);
  // The stamp takes the time of the computation, not of the payout, so time spent on the offer
  // counts towards the next one.
  LastIdleGetTime() = pendingIdleTime;
  hasPending = false;
  rvApplied = false;
  // Saved before anyone hears of it, so listeners find the reward in the file.
  Save();
  onRewardsGivenEvent.Invoke(pendingIdleRewards);
}

void IdleController::OnApplicationPause(bool paused) {
  if (paused) {
    LastIdleGetTime() = clock_->NowTicks();
    Save();
  } else if (conf && IsMinIdleDurationDone()) {
    shouldGiveRewards = true;
  }
}
