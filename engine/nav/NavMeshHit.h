#pragma once
// Answer of a nearest-point query on the navigation meshes.
#include "engine/core/math/Vector3.h"

struct NavMeshHit {
  Vector3 position{};    // the point on the mesh
  float distance = 0.0f; // from the query point
  int agentType = -1;    // index of the agent type whose mesh holds the point
  bool hit = false;
};
