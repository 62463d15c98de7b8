#pragma once
// The missions configuration (designer data): batch size and lifetime, every mission that
// may be drawn, and the multiplier of a claim made with a rewarded video.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "game/meta/MissionDef.h"

class MissionsDef : public Asset {
 public:
  int32_t missionBatchCount = 0;
  float missionDurationsSeconds = 0.0f;
  std::vector<const MissionDef*> allMissions;
  int32_t rewardsMultiplier = 2;

  // The first mission with that id, or null.
  const MissionDef* GetMission(std::string_view id) const;
  // Load errors: a negative batch size, a batch lifetime that is not positive or does not fit
  // the saved clock, an entry that names no mission.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<MissionsDef>& r) {
    r.Field("missionBatchCount", &MissionsDef::missionBatchCount)
        .Field("missionDurationsSeconds", &MissionsDef::missionDurationsSeconds)
        .Field("allMissions", &MissionsDef::allMissions)
        .Field("rewardsMultiplier", &MissionsDef::rewardsMultiplier);
  }
};
