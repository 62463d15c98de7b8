#include "game/meta/MissionsController.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "game/actors/AI.h"
#include "game/app/AppController.h"
#include "game/app/SavedDataController.h"
#include "game/level/CoreController.h"
#include "game/toolkit/RandomExtensions.h"

bool MissionsController::Ready() const { return missionsDef && savedDataController; }

SavedData& MissionsController::Record() {
  assert(savedDataController && "MissionsController needs its savedDataController set in the scene");
  return savedDataController->SavedData();
}

void MissionsController::Save() { savedDataController->SaveData(); }

void MissionsController::Awake() {
  if (!Ready()) return;
  ListenToPlayEvents();
  GetSavedData();
  Sanitize();
}

void MissionsController::ListenToPlayEvents() {
  AppController* application = app.Get();
  if (!application) return;
  if (CoreController* core = application->coreGame.Get()) {
    core->onAiKilled.Subscribe(this, [this](AI* enemy) {
      // The level controller names each enemy like its template.
      CountEnemyKilled(!enemy ? std::string() : enemyName ? enemyName(*enemy) : enemy->node().Name());
    });
    core->onWinCurrency.Subscribe(this, [this](int32_t amount, Transform*) {
      IncrementCondition(MissionType::WIN_X_CURRENCIES_INGAME, amount, "");
    });
    core->onWeaponSizeUp.Subscribe(this, [this] { IncrementCondition(MissionType::GET_X_WEAPON_UPGRADE, 1, ""); });
    core->onSectionCleaned.Subscribe(this, [this] { IncrementCondition(MissionType::CLEAR_X_SECTIONS, 1, ""); });
    core->onTriggerTrap.Subscribe(this, [this] { IncrementCondition(MissionType::USE_X_TRAPS, 1, ""); });
  }
  application->onLevelCleared.Subscribe(this, [this] { CountLevelWon(); });
}

// ---- saved state ----

MissionsSavedData& MissionsController::GetSavedData() {
  // currentMissions is a value member of the record: it always exists, an empty batch is
  // what a fresh record has.
  MissionsSavedData& missions = Record().currentMissions;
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

int64_t MissionsController::GetBatchRemainingDuration() {
  if (!Ready()) return 0;
  const int64_t start = GetSavedData().missionBatchStartDate;
  const auto wholeSeconds = static_cast<int64_t>(missionsDef->missionDurationsSeconds);
  return start + wholeSeconds * UtcClock::TICKS_PER_SECOND - clock_->NowTicks();
}

bool MissionsController::CurrentBatchIsNew() { return !GetSavedData().batchSeen; }

void MissionsController::BatchSeen() {
  GetSavedData().batchSeen = true;
  Save();
}

void MissionsController::CheckNewBatch() {
  if (!Ready() || GetBatchRemainingDuration() > 0) return;
  ClaimAllRewards(false);
  DrawNewMissionsBatch();
}

void MissionsController::DrawNewMissionsBatch() {
  if (Ready()) DrawBatch(Record().currentMissions);
}

void MissionsController::DrawBatch(MissionsSavedData& missions) {
  missions.currentMissionBatch.clear();
  std::vector<const MissionDef*> pool;
  for (const MissionDef* mission : missionsDef->allMissions) {
    if (mission && IsMissionUnlocked(mission->unlockCondition)) pool.push_back(mission);
  }
  const int32_t wanted = missionsDef->missionBatchCount;
  const int32_t n = std::min(wanted, static_cast<int32_t>(pool.size()));
  if (static_cast<int32_t>(pool.size()) < wanted) {
    Log::Warning(this, "Not enough different mission to get {} new mission. (Only {} valid)", wanted, n);
  }
  for (int32_t i = 0; i < n; ++i) {
    const int index = Toolkit::RandomExtensions::ListIndex(random, pool);
    const MissionDef* mission = pool[static_cast<size_t>(index)];
    pool.erase(pool.begin() + index);
    MissionSavedData record;
    record.missionId = mission->Id();
    missions.currentMissionBatch.push_back(record);
    Log::Info("New mission : " + mission->Id(), this);
  }
  missions.missionBatchStartDate = clock_->NowTicks();
  missions.batchSeen = false;
  Save();
  onMissionsUpdate.Invoke();
}

void MissionsController::Sanitize() {
  auto& batch = Record().currentMissions.currentMissionBatch;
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
    if (pair.missionData->complete && !pair.missionData->rewardsTaken) total += pair.missionDef->rewards;
  }
  return multiplied ? total * missionsDef->rewardsMultiplier : total;
}

void MissionsController::ClaimAllRewards(bool multiply) {
  if (!Ready()) return;
  int32_t total = 0;
  for (const MissionDefData& pair : GetCurrentMissionsDataWithDef()) {
    if (!pair.missionData->complete || pair.missionData->rewardsTaken) continue;
    pair.missionData->rewardsTaken = true;
    total += pair.missionDef->rewards;
    onMissionProgress.Invoke(pair);
  }
  if (multiply) total *= missionsDef->rewardsMultiplier;
  Save();
  onCollectRewards.Invoke(total);
}

// ---- unlocks and progress ----

bool MissionsController::IsMissionUnlocked(const MissionUnlockCondition& condition) {
  switch (condition.unlockType) {
    case MissionUnlockType::UNLOCKED:
      return true;
    case MissionUnlockType::CHARACTER_UNLOCKED:
      return app && app->PlayerSkinController().IsUnlocked(condition.unlockId);
    case MissionUnlockType::WEAPON_UNLOCKED:
      return app && app->WeaponController().IsUnlocked(condition.unlockId);
    case MissionUnlockType::MIN_LEVEL:
      return Record().inventory.GetCount(SavedDataTUType::LEVEL_IDX) >= condition.unlockQty;
  }
  return false;
}

void MissionsController::IncrementCondition(MissionType type, int32_t quantity, const std::string& id) {
  if (!Ready()) return;
  for (const MissionDefData& pair : GetCurrentMissionsDataWithDef()) {
    MissionSavedData& record = *pair.missionData;
    const MissionValidateCondition& goal = pair.missionDef->validateCondition;
    if (record.complete || goal.validateConditionType != type || goal.validateConditionId != id) continue;
    record.progress += quantity;
    onMissionProgress.Invoke(pair);
    Log::Info(this, "Mission {} new progres : {}/{}", record.missionId, record.progress, goal.validateQty);
    if (record.progress >= goal.validateQty) {
      record.complete = true;
      Log::Info(this, "Mission {} complete", record.missionId);
      onMissionComplete.Invoke(pair);
    }
  }
  Save();
}

void MissionsController::CountEnemyKilled(const std::string& name) {
  IncrementCondition(MissionType::PUSH_X_ENEMIES, 1, "");
  IncrementCondition(MissionType::PUSH_X_SPECIFIC_ENEMIES, 1, name);
}

void MissionsController::CountLevelWon() {
  IncrementCondition(MissionType::COMPLETE_X_LEVELS, 1, "");
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (core && core->CurrentSection() && core->CurrentSection()->HasWaves()) {
    IncrementCondition(MissionType::COMPLETE_X_BOSS_LEVELS, 1, "");
  }
  IncrementCondition(MissionType::COMPLETE_X_LEVEL_WITH_WEAPON, 1, CurrentWeaponId());
  IncrementCondition(MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER, 1, CurrentSkinId());
}

std::string MissionsController::CurrentWeaponId() {
  const WeaponDef* weapon = app ? app->WeaponController().GetCurrent() : nullptr;
  return weapon ? weapon->Name() : std::string();
}

std::string MissionsController::CurrentSkinId() {
  const PlayerSkinDef* skin = app ? app->PlayerSkinController().GetCurrent() : nullptr;
  return skin ? skin->Name() : std::string();
}
