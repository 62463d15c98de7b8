#pragma once
// One agent's state inside the navigation system: where it is bound on the mesh and the
// corners of its path. Internal to engine/nav. Fixed-size, so steering never allocates;
// nothing here touches the mesh, so steering never searches it either.
#include <array>
#include <cstdint>

#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshPathStatus.h"

struct NavAgentSlot {
  static constexpr int MAX_CORNERS = 64;

  bool used = false;
  uint32_t generation = 0;
  int agentType = 0;

  // Binding: the polygon found by the last warp or plan, on the mesh of that generation.
  uint32_t poly = 0;
  uint32_t boundMesh = 0;  // 0: not on any mesh
  Vector3 position{};
  Vector3 boundPosition{};  // the mesh point `poly` was found for
  Vector3 lastNodePosition{};
  bool nodePositionKnown = false;

  // Path, as string-pulled corners; the start point is not one of them.
  bool hasPath = false;
  bool cornersTruncated = false;  // the path had more corners than fit
  NavMeshPathStatus status = NavMeshPathStatus::PATH_COMPLETE;
  uint32_t pathMesh = 0;
  Vector3 destination{};
  Vector3 legStart{};  // where the current leg toward corners[cornerIndex] began
  int cornerCount = 0;
  int cornerIndex = 0;
  std::array<Vector3, MAX_CORNERS> corners{};
  std::array<float, MAX_CORNERS> lengthAfter{};  // path length from corner i to the last

  void ClearPath();
  // Skips corners the position has reached or gone past, judged on the ground plane.
  void AdvanceCorners();
  Vector3 SteeringTarget() const { return hasPath ? corners[static_cast<std::size_t>(cornerIndex)] : position; }
  float RemainingDistance() const;
};
