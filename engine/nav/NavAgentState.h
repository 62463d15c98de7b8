#pragma once
// What an owner steering its agent by hand reads of it in a frame, taken in one look
// (NavMeshAgent::State): the same answers as the agent's separate queries at that moment.
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshPathStatus.h"

struct NavAgentState {
  bool hasPath = false;
  NavMeshPathStatus status = NavMeshPathStatus::PATH_INVALID;
  bool pathStale = false;
  float remainingDistance = 0.0f;
  Vector3 steeringTarget{};
  Vector3 destination{};
};
