#pragma once
// What the level controller counts over one run. Every run starts from a fresh one
// (CoreController::Cleanup); the combo clock, the gauge capacity and the weapon-size bonus
// are not part of it: they carry over from run to run.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

class AI;
class Follower;

struct CoreRunState {
  int64_t Score = 0;
  int64_t ComboAi = 1;
  float FeverScore = 0.0f;
  int32_t UsedFeverCount = 0;
  std::vector<Ref<AI>> CurrentAIs;  // the current section's living enemies, in spawn order
  int32_t FollowerToSave = 0;
  std::vector<Ref<Follower>> FollowerSaved;  // brought to the finish, in arrival order
  int32_t AiToKillLevel = 0;
  int32_t AiKilledLevel = 0;
  bool RespawnDone = false;
  int32_t CurrenciesWon = 0;
  bool CurrenciesMultiplied = false;
};
