#pragma once
// One sound for a crowd of falling enemies: every death within sfxDelay of the first one
// counts, and when the delay has passed one sound plays, chosen by how many they were (the
// last entry of sfxPerCount, in array order, whose count is at most that number).
//   idle (nextTriggerTime < 0) --TriggerFallSound--> collecting --sfxDelay passed--> idle
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/SFX.h"

struct CrowdSfx {
  std::vector<Toolkit::SFX> randomSfx;  // at least one; drawn uniformly
  int32_t count = 0;                        // smallest crowd for this entry
  float pitchMin = 1.0f;
  float pitchMax = 1.0f;

  static void Reflect(Reflector<CrowdSfx>& r) {
    r.Field("randomSfx", &CrowdSfx::randomSfx)
        .Field("count", &CrowdSfx::count)
        .Field("pitchMin", &CrowdSfx::pitchMin)
        .Field("pitchMax", &CrowdSfx::pitchMax);
  }
};

class FallingCrowdSoundManager : public Behaviour {
 public:
  std::vector<CrowdSfx> sfxPerCount;
  float sfxDelay = 0.5f;  // seconds
  float nextTriggerTime = -1.0f;
  int32_t nextTriggerCount = 0;

  // The combo is not used: only the number of deaths counts.
  void TriggerFallSound(int64_t currentCombo);
  // The entry for a crowd of n, or null.
  const CrowdSfx* EntryFor(int32_t n) const;
  // The entry that played last, for tests; null before any.
  const CrowdSfx* LastPlayed() const { return lastPlayed_; }
  int32_t LastPlayedCount() const { return lastPlayedCount_; }

  // Room under this node for the sounds that may overlap, plays being sfxDelay apart at least.
  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<FallingCrowdSoundManager>& r) {
    r.Field("sfxPerCount", &FallingCrowdSoundManager::sfxPerCount)
        .Field("sfxDelay", &FallingCrowdSoundManager::sfxDelay);
  }

 private:
  void PlayFor(int32_t n);

  const CrowdSfx* lastPlayed_ = nullptr;
  int32_t lastPlayedCount_ = 0;
};
