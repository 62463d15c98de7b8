#pragma once
// The navigation meshes as translucent polygons with their edges, in a DebugDraw. The
// polygons are read again only when a mesh is rebuilt.
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

class DebugDraw;
class NavigationSystem;

class NavMeshDrawing {
 public:
  void Draw(const NavigationSystem& navigation, DebugDraw& draw);
  int PolygonCount() const { return static_cast<int>(counts_.size()); }

 private:
  const NavigationSystem* source_ = nullptr;
  std::vector<uint32_t> generations_;  // of each agent type's mesh when last read
  std::vector<Vector3> corners_;
  std::vector<int> counts_;
};
