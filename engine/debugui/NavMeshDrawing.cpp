/*
 * Draws the navigation meshes into a DebugDraw from a cached copy of their polygons. Draw first
 * compares the system's address, the number of agent types and each mesh's generation with what it
 * last read. Any difference refills the cache; then every cached polygon goes out as filled
 * triangles and edge lines.
 */
#include "engine/debugui/NavMeshDrawing.h"

#include <algorithm>

#include "engine/debugui/DebugDraw.h"
#include "engine/nav/NavigationSystem.h"

namespace {

constexpr Color kFill{0.2f, 0.6f, 1.0f, 0.3f};
constexpr Color kEdge{0.35f, 0.85f, 1.0f, 0.9f};
constexpr float kLift = 0.03f;  // above the floor it was built on, which it matches closely

}  // namespace

void NavMeshDrawing::Draw(const NavigationSystem& navigation, DebugDraw& draw) {
  const int types = navigation.AgentTypeCount();
  bool changed = source_ != &navigation || generations_.size() != static_cast<std::size_t>(types);
  for (int t = 0; t < types && !changed; ++t) changed = generations_[static_cast<std::size_t>(t)] != navigation.MeshGeneration(t);
  if (changed) {
    source_ = &navigation;
    generations_.resize(static_cast<std::size_t>(types));
    corners_.clear();
    counts_.clear();
    for (int t = 0; t < types; ++t) {
      generations_[static_cast<std::size_t>(t)] = navigation.MeshGeneration(t);
      // Agent types of the same size share one mesh: draw it once.
      bool shared = false;
      for (int earlier = 0; earlier < t && !shared; ++earlier) {
        shared = navigation.NativeNavMesh(earlier) == navigation.NativeNavMesh(t);
      }
      if (!shared) navigation.AppendMeshPolygons(t, corners_, counts_);
    }
    // Lifted only on a refill: the corners are kept between calls and would otherwise climb by
    // kLift each time.
    for (Vector3& c : corners_) c.y += kLift;
  }
  std::size_t first = 0;
  for (const int count : counts_) {
    const Vector3* p = &corners_[first];
    // A fan from corner 0, which relies on convex polygons: five corners give 0-1-2, 0-2-3 and
    // 0-3-4.
    for (int i = 2; i < count; ++i) draw.Triangle(p[0], p[i - 1], p[i], kFill);
    for (int i = 0; i < count; ++i) draw.Line(p[i], p[(i + 1) % count], kEdge);
    first += static_cast<std::size_t>(count);
  }
}
