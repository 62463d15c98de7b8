/*
 * Runs the current batch of missions: draws it from the unlocked definitions, advances it as the
 * game reports events and claims the rewards of completed missions. The Count methods feed
 * IncrementCondition, which updates the saved records and raises the progress and completion
 * events. When the time is up, CheckNewBatch claims what is left and draws again. Listeners may
 * replace the batch from inside an event, so the loops compare batchGeneration_ before touching a
 * record again. A claimed total is handed to the onCollectRewards listeners; nothing here adds it
 * to the inventory.
 */
#include "game/meta/MissionsController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/app/SavedDataController.h"
#include "game/meta/SaturatingMath.h"
#include "game/toolkit/RandomExtensions.h"

bool MissionsController::Ready() const { return missionsDef && savedDataController; }

SavedData& MissionsController::Record() {
  assert(savedDataController && "MissionsController needs its savedDataController set in the scene");
  return savedDataController->SavedData();
}

void MissionsController::Save() { savedDataController->SaveData(); }

void MissionsController::Awake() {
  if (!Ready()) return;
  // Called for its side effect: an empty batch is drawn before Sanitize goes over the records.
  GetSavedData();
  Sanitize();
}

// ---- saved state ----

MissionsSavedData& MissionsController::GetSavedData() {
  // currentMissions is a value member of the record: it always exists, an empty batch is
  // what a fresh record has.
  MissionsSavedData& missions = Record().currentMissions;
  // Merely reading the missions can therefore draw a batch, which also saves and raises
  // onMissionsUpdate.
  if (missions.currentMissionBatch.empty() && missionsDef) DrawBatch(missions);
  return missions;
}

std::vector<MissionSavedData>& MissionsController::GetCurrentMissionsData() {
  return GetSavedData().currentMissionBatch;
}

std::vector<MissionDefData> MissionsController::GetCurrentMissionsDataWithDef() {
  std::vector<MissionDefData> pairs;
  if (!Ready()) return pairs;
  for (MissionSavedData& record : GetCurrentMissionsData()) {
    const MissionDef* def = missionsDef->GetMission(record.missionId);
    if (!def) {
      Log::Warning(this, "Mission {} does not exist anymore. Ignoreing.", record.missionId);
      continue;
    }
    pairs.push_back({def, &record});
  }
  return pairs;
}

bool MissionsController::HasAnyMissionComplete() {
  const auto& batch = GetCurrentMissionsData();
  return std::any_of(batch.begin(), batch.end(),
                     [](const MissionSavedData& r) { return r.complete && !r.rewardsTaken; });
}

// The answer is in clock ticks, not seconds, and is zero or negative once the batch has run out.
int64_t MissionsController::GetBatchRemainingDuration() {
  if (!Ready()) return 0;
  const int64_t start = GetSavedData().missionBatchStartDate;
  // The stamp comes from the saved file and the duration from designer data: either may
  // sit at the end of its range, so the sum saturates.
  const double seconds = std::trunc(static_cast<double>(missionsDef->missionDurationsSeconds));
  constexpr double LIMIT = static_cast<double>(std::numeric_limits<int64_t>::max() / UtcClock::TICKS_PER_SECOND);
  // The clamp keeps the product below within 64 bits. NaN is replaced first because it would pass
  // through the clamp, and casting it is undefined. With the truncation above, 90.7 counts as 90
  // seconds.
  const auto wholeSeconds = static_cast<int64_t>(std::isnan(seconds) ? 0.0 : std::clamp(seconds, -LIMIT, LIMIT));
  const int64_t end = Toolkit::SaturatingAdd(start, wholeSeconds * UtcClock::TICKS_PER_SECOND);
  return Toolkit::SaturatingSub(end, clock_->NowTicks());
}

bool MissionsController::CurrentBatchIsNew() { return !GetSavedData().batchSeen; }

void MissionsController::BatchSeen() {
  GetSavedData().batchSeen = true;
  Save();
}

void MissionsController::CheckNewBatch() {
  if (!Ready() || GetBatchRemainingDuration() > 0) return;
  // Claiming comes first because the draw clears the old records, and with them any completed
  // mission not yet claimed. No multiplier is applied here.
  ClaimAllRewards(false);
  DrawNewMissionsBatch();
}

// Replaces the batch whatever time it has left and claims nothing from the old one.
void MissionsController::DrawNewMissionsBatch() {
  if (Ready()) DrawBatch(Record().currentMissions);
}

void MissionsController::DrawBatch(MissionsSavedData& missions) {
  // Raised before the records are cleared, so a loop whose listener caused this draw can tell that
  // its references are gone.
  ++batchGeneration_;
  missions.currentMissionBatch.clear();
  std::vector<const MissionDef*> pool;
  for (const MissionDef* mission : missionsDef->allMissions) {
    if (mission && IsMissionUnlocked(mission->unlockCondition)) pool.push_back(mission);
  }
  const int32_t wanted = missionsDef->missionBatchCount;
  // A short pool gives a short batch: with 3 wanted and 2 unlocked, 2 are drawn.
  const int32_t n = std::min(wanted, static_cast<int32_t>(pool.size()));
  if (static_cast<int32_t>(pool.size()) < wanted) {
    Log::Warning(this, "Not enough different mission to get {} new mission. (Only {} valid)", wanted, n);
  }
  for (int32_t i = 0; i < n; ++i) {
    const int index = Toolkit::RandomExtensions::ListIndex(random, pool);
    const MissionDef* mission = pool[static_cast<size_t>(index)];
    // Each pick leaves the pool, so it cannot be drawn twice into the same batch.
    pool.erase(pool.begin() + index);
    MissionSavedData record;
    record.missionId = mission->Id();
    missions.currentMissionBatch.push_back(record);
    Log::Info("New mission : " + mission->Id(), this);
  }
  missions.missionBatchStartDate = clock_->NowTicks();
  missions.batchSeen = false;
  Save();
  // Raised last, so listeners find the new batch stamped, marked unseen and saved.
  onMissionsUpdate.Invoke();
}

void MissionsController::Sanitize() {
  auto& batch = Record().currentMissions.currentMissionBatch;
  // Erasing shifts the records that remain, so references into the batch go stale here just as in
  // a draw.
  ++batchGeneration_;
  std::erase_if(batch, [this](const MissionSavedData& record) {
    if (missionsDef->GetMission(record.missionId)) return false;
    Log::Warning(this, "Sanitizing missions : Mission {} does not exist anymore. Removing. ", record.missionId);
    return true;
  });
  Save();
}

// ---- rewards ----

int32_t MissionsController::GetPendingRewardCount(bool multiplied) {
  if (!Ready()) return 0;
  int32_t total = 0;
  for (const MissionDefData& pair : GetCurrentMissionsDataWithDef()) {
    if (pair.missionData->complete && !pair.missionData->rewardsTaken) {
      total = Toolkit::SaturatingAdd(total, pair.missionDef->rewards);
    }
  }
  // The multiplier applies to the sum: rewards of 150 and 50 with a multiplier of 3 give 600.
  // ClaimAllRewards computes its total the same way, but marks the missions taken.
  return multiplied ? Toolkit::SaturatingMul(total, missionsDef->rewardsMultiplier) : total;
}

void MissionsController::ClaimAllRewards(bool multiply) {
  if (!Ready()) return;
  int32_t total = 0;
  const uint64_t generation = batchGeneration_;
  for (const MissionDefData& pair : GetCurrentMissionsDataWithDef()) {
    if (!pair.missionData->complete || pair.missionData->rewardsTaken) continue;
    // Marked before the event, so a claim made by a listener cannot count this mission a second
    // time.
    pair.missionData->rewardsTaken = true;
    total = Toolkit::SaturatingAdd(total, pair.missionDef->rewards);
    onMissionProgress.Invoke(pair);
    // A listener drew a new batch: what was marked taken is still paid, the rest is gone.
    if (generation != batchGeneration_) break;
  }
  if (multiply) total = Toolkit::SaturatingMul(total, missionsDef->rewardsMultiplier);
  // The taken marks are written before the total is announced. A total of 0 is announced as well.
  Save();
  onCollectRewards.Invoke(total);
}

// ---- unlocks and progress ----

bool MissionsController::IsMissionUnlocked(const MissionUnlockCondition& condition) {
  switch (condition.unlockType) {
    case MissionUnlockType::UNLOCKED:
      return true;
    case MissionUnlockType::CHARACTER_UNLOCKED:
    case MissionUnlockType::WEAPON_UNLOCKED:
      // Without the isItemUnlocked callback these missions count as locked and stay out of the
      // draw.
      return isItemUnlocked && isItemUnlocked(condition.unlockType, condition.unlockId);
    case MissionUnlockType::MIN_LEVEL:
      return Record().inventory.GetCount(SavedDataTUType::LEVEL_IDX) >= condition.unlockQty;
  }
  return false;
}

// Advances the unfinished missions whose type and target id both match. The id is compared for
// untargeted types too, so their callers pass an empty one to match the empty id in the
// definition.
void MissionsController::IncrementCondition(MissionType type, int32_t quantity, const std::string& id) {
  if (!Ready()) return;
  const uint64_t generation = batchGeneration_;
  // The pairs are made one at a time rather than listed first: every kill comes here.
  std::vector<MissionSavedData>& batch = GetCurrentMissionsData();
  for (std::size_t i = 0; i < batch.size(); ++i) {
    MissionSavedData& record = batch[i];
    const MissionDef* def = missionsDef->GetMission(record.missionId);
    if (!def) {
      Log::Warning(this, "Mission {} does not exist anymore. Ignoreing.", record.missionId);
      continue;
    }
    const MissionDefData pair{def, &record};
    const MissionValidateCondition& goal = def->validateCondition;
    if (record.complete || goal.validateConditionType != type || goal.validateConditionId != id) continue;
    // Progress may pass the goal: 18 of 20 plus 5 becomes 23, which still completes the mission.
    record.progress = Toolkit::SaturatingAdd(record.progress, quantity);
    onMissionProgress.Invoke(pair);
    // A listener drew a new batch: `record` is gone and the new batch starts from nothing.
    if (generation != batchGeneration_) break;
    Log::Info(this, "Mission {} new progres : {}/{}", record.missionId, record.progress, goal.validateQty);
    // Tested after the progress event, so on the step that reaches the goal its listeners still
    // see complete as false; onMissionComplete follows with it set.
    if (record.progress >= goal.validateQty) {
      record.complete = true;
      Log::Info(this, "Mission {} complete", record.missionId);
      onMissionComplete.Invoke(pair);
      if (generation != batchGeneration_) break;
    }
  }
  // One write after the loop covers every record this call advanced.
  Save();
}

// One kill counts for both the general missions and those that name this enemy.
void MissionsController::CountEnemyKilled(const std::string& name) {
  IncrementCondition(MissionType::PUSH_X_ENEMIES, 1, "");
  IncrementCondition(MissionType::PUSH_X_SPECIFIC_ENEMIES, 1, name);
}

// A won boss level is also a won level, so a single win can advance up to four types of mission.
void MissionsController::CountLevelWon(bool bossLevel, const std::string& weaponId, const std::string& skinId) {
  IncrementCondition(MissionType::COMPLETE_X_LEVELS, 1, "");
  if (bossLevel) IncrementCondition(MissionType::COMPLETE_X_BOSS_LEVELS, 1, "");
  IncrementCondition(MissionType::COMPLETE_X_LEVEL_WITH_WEAPON, 1, weaponId);
  IncrementCondition(MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER, 1, skinId);
}
