#pragma once
// Offline earnings: time away from the app, measured against the saved record's
// lastIdleGetTime, capped and turned into currency that the menu offers and the player
// collects. Time away is restamped when the app goes to the background and on collection.
// A clock set backwards counts as no time away; no amount is ever negative. Every change
// of the record is written before the call returns. Main thread.
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/meta/IdleConf.h"
#include "game/meta/SavedDataTU.h"
#include "game/meta/UtcClock.h"

class SavedDataController;

class IdleController : public Behaviour {
 public:
  Ref<SavedDataController> savedDataController;
  // Fired with the unit just added to the inventory.
  Event<const SavedDataTU&> onRewardsGivenEvent;

  std::optional<IdleConf> conf;
  int32_t idleSpeed = 1;  // test speed-up of time away
  bool shouldGiveRewards = false;
  bool justStarted = true;
  SavedDataTU pendingIdleRewards;
  int64_t pendingIdleTime = 0;  // UTC ticks at which the pending amount was computed
  bool hasPending = false;
  bool rvApplied = false;

  // Tests set their own clock; it must outlive this controller.
  void SetClock(const UtcClock& clock) { clock_ = &clock; }

  void SetConf(const IdleConf& newConf);
  void InitIdle();
  // Counted time away in seconds: 0 when the clock went backwards, at most the maximum.
  double GetIdleDurations();
  bool IsMinIdleDurationDone();
  bool ShouldGiveIdleRewards();
  // The current amount, >= 0.
  SavedDataTU GetCurrentIdleRewards();
  SavedDataTU GetPendingIdleRewards();
  void applyRewardedVideoRewards();
  void ApplyPendingIdleRewards();
  void ResetShouldGiveIdleRewards() { shouldGiveRewards = false; }
  void SetIdleSpeed(int32_t speed) { idleSpeed = speed; }

  void OnApplicationPause(bool paused) override;

  static void Reflect(Reflector<IdleController>& r) {
    r.Field("savedDataController", &IdleController::savedDataController);
  }

 private:
  int64_t& LastIdleGetTime();
  void Save();

  const UtcClock* clock_ = &UtcClock::System();
};
