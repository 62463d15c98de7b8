#pragma once
// Missions: batches of a few goals drawn from the missions configuration, counted on the
// level's events, paid in currency when claimed. A batch lives for a fixed wall-clock time
// (UtcClock); once expired its pending rewards are paid unmultiplied and a new batch drawn.
// The state lives in the saved record's currentMissions and is written after every change.
//
// The application controller hands it what it needs: it subscribes the counting to the play
// events and answers which items are unlocked. Without missionsDef or a saved-data controller
// it counts nothing and draws nothing; reading the batch still needs the saved-data
// controller. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/meta/MissionDefData.h"
#include "game/meta/MissionsDef.h"
#include "game/meta/MissionsSavedData.h"
#include "game/meta/UtcClock.h"

class AI;
class SavedDataController;
struct SavedData;

class MissionsController : public Behaviour {
 public:
  // Designer-set references.
  const MissionsDef* missionsDef = nullptr;
  Ref<SavedDataController> savedDataController;

  // How a killed enemy is named; unset, by its node's name, which is its template's.
  std::function<std::string(const AI& enemy)> enemyName;
  // Whether the skin or weapon `id` named by an unlock condition is unlocked; unset, none is.
  std::function<bool(MissionUnlockType type, const std::string& id)> isItemUnlocked;

  Event<> onMissionsUpdate;  // a new batch was drawn
  Event<const MissionDefData&> onMissionProgress;
  Event<const MissionDefData&> onMissionComplete;
  // Fired with the total currency paid by a claim, 0 included.
  Event<int32_t> onCollectRewards;

  Random random = Random::FromClock();

  // Tests set their own clock; it must outlive this controller.
  void SetClock(const UtcClock& clock) { clock_ = &clock; }

  // The saved batch state, creating it and drawing a batch when it is empty.
  MissionsSavedData& GetSavedData();
  std::vector<MissionSavedData>& GetCurrentMissionsData();
  // The batch in order; records naming no mission are skipped with a warning.
  std::vector<MissionDefData> GetCurrentMissionsDataWithDef();
  bool HasAnyMissionComplete();
  // Ticks of 100 ns left in the batch; negative once expired.
  int64_t GetBatchRemainingDuration();
  bool CurrentBatchIsNew();
  void BatchSeen();
  // Pays and replaces an expired batch. Cheap enough to call every frame.
  void CheckNewBatch();
  // Replaces the batch at once; unclaimed rewards are lost.
  void DrawNewMissionsBatch();
  int32_t GetPendingRewardCount(bool multiplied);
  void ClaimAllRewards(bool multiply);
  bool IsMissionUnlocked(const MissionUnlockCondition& condition);

  // Progress of every matching mission of the batch; untargeted types pass id "".
  void IncrementCondition(MissionType type, int32_t quantity, const std::string& id);
  // An enemy killed, by its template's name.
  void CountEnemyKilled(const std::string& name);
  // A level won, with the weapon and skin it was won with; a boss level's last section has waves.
  void CountLevelWon(bool bossLevel, const std::string& weaponId, const std::string& skinId);

  // Has its definition and saved data: it counts and draws.
  bool Ready() const;

  void Awake() override;

  static void Reflect(Reflector<MissionsController>& r) {
    r.Field("missionsDef", &MissionsController::missionsDef)
        .Field("savedDataController", &MissionsController::savedDataController);
  }

 private:
  SavedData& Record();
  void Save();
  void DrawBatch(MissionsSavedData& missions);
  void Sanitize();

  // Bumped whenever the batch's records move or go (a new batch, a sanitise): a walk over
  // the records that raised an event stops when a listener changed it, since its pairs now
  // point into records that no longer exist.
  uint64_t batchGeneration_ = 0;

  const UtcClock* clock_ = &UtcClock::System();
};
