#pragma once
// Mission batch state inside the saved record. Dates are UTC ticks of 100 ns since
// 1 January of year 1; -1 is "not set".
#include <cstdint>
#include <string>
#include <vector>

struct MissionSavedData {
  std::string missionId;
  int32_t progress = 0;
  bool complete = false;
  bool rewardsTaken = false;

  template <class A>
  void Serialize(A& a) {
    a.Field("missionId", missionId).Field("progress", progress).Field("complete", complete);
    a.Field("rewardsTaken", rewardsTaken);
  }
};

struct MissionsSavedData {
  int64_t missionBatchStartDate = -1;
  std::vector<MissionSavedData> currentMissionBatch;
  bool batchSeen = false;

  template <class A>
  void Serialize(A& a) {
    a.Field("missionBatchStartDate", missionBatchStartDate).Field("currentMissionBatch", currentMissionBatch);
    a.Field("batchSeen", batchSeen);
  }
};
