#pragma once
// The level-play definition: all tuning of a run and of the stat upgrades. Only the
// members read so far are declared; the level catalogue, waves and scoring add theirs.
#include <cstdint>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class CoreDef : public Asset {
 public:
  float sectionEndingDuration = 0.5f;      // s in GS_SECTION_ENDING
  float sectionTransitionDuration = 1.0f;  // s in GS_SECTION_TRANSTION
  int32_t feverStartScore = 0;             // base capacity of the fever gauge
  int32_t currencyMultiplier = 2;          // rewarded-video factor of a run's winnings

  static void Reflect(Reflector<CoreDef>& r) {
    r.Field("sectionEndingDuration", &CoreDef::sectionEndingDuration)
        .Field("sectionTransitionDuration", &CoreDef::sectionTransitionDuration)
        .Field("feverStartScore", &CoreDef::feverStartScore)
        .Field("currencyMultiplier", &CoreDef::currencyMultiplier);
  }
};
