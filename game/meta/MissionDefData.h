#pragma once
// A mission of the current batch: its definition and its saved record. The record lives in
// the saved record's batch, so a pair is valid until the batch changes.
#include "game/meta/MissionDef.h"
#include "game/meta/MissionsSavedData.h"

struct MissionDefData {
  const MissionDef* missionDef = nullptr;
  MissionSavedData* missionData = nullptr;
};
