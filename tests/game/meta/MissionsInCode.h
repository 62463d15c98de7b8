#pragma once
// Missions made in code for tests: each outline becomes a MissionDef, owned by the caller's list
// and listed in the missions definition in the order given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/MissionsController.h"

struct MissionOutline {
  std::string id;
  MissionType type;
  std::string conditionId;
  int32_t qty;
  int32_t rewards;
  MissionUnlockCondition unlock{};
};

inline void AddMissions(MissionsDef& def, std::vector<std::unique_ptr<MissionDef>>& owned,
                        const std::vector<MissionOutline>& outlines) {
  for (const MissionOutline& s : outlines) {
    auto m = std::make_unique<MissionDef>();
    m->SetIdentity(s.id, "missions/" + s.id);
    m->validateCondition = {s.type, s.conditionId, s.qty};
    m->unlockCondition = s.unlock;
    m->rewards = s.rewards;
    def.allMissions.push_back(m.get());
    owned.push_back(std::move(m));
  }
}
