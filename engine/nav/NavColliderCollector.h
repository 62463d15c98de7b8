#pragma once
// Gathers the surfaces of physics colliders under a root node as world-space triangles
// for a navigation mesh build. Triggers and colliders of moving bodies are left out by
// default: they are not ground, and a mesh built around them would be wrong once they move.
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

class Node;
class NavInputGeometry;

struct NavCollectOptions {
  bool includeTriggers = false;
  bool includeDynamicBodies = false;  // colliders of non-kinematic rigid bodies
  uint32_t layerMask = 0xFFFFFFFFu;   // node layers taken
  int curveSegments = 12;             // tessellation of spheres and capsules [Limit: >= 4]
};

class NavColliderCollector {
 public:
  // Appends the enabled colliders of `root` and its active descendants; answers how many
  // colliders were taken. Scratch buffers are kept for the next call.
  int Collect(const Node& root, NavInputGeometry& out, const NavCollectOptions& options = {});

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
};
