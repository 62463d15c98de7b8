#include "game/meta/MissionsDef.h"

const MissionDef* MissionsDef::GetMission(std::string_view id) const {
  for (const MissionDef* mission : allMissions) {
    if (mission && mission->Id() == id) return mission;
  }
  return nullptr;
}
