#pragma once
// World-space triangles a navigation mesh is built from. Filled from colliders
// (NavColliderCollector) or directly by tests and tools. Triangles face up when their
// corners turn clockwise seen from above (the engine's front-face winding); only faces
// turned up within an agent type's slope are walkable.
#include <vector>

#include "engine/core/math/Vector3.h"

class NavInputGeometry {
 public:
  void Clear();
  void Reserve(std::size_t vertexCount, std::size_t triangleCount);
  // Index of the new vertex.
  int AddVertex(Vector3 v);
  // Indices into the vertices added so far; out-of-range indices are a programmer's mistake.
  void AddTriangle(int a, int b, int c);
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // Axis-aligned solid box between two corners, faces outward.
  void AddBox(Vector3 min, Vector3 max);
  // Appends triangles given as three indices each into `vertices`.
  void Append(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  bool Empty() const { return indices_.empty(); }
  // Bounds of every vertex; both zero when empty.
  Vector3 BoundsMin() const { return min_; }
  Vector3 BoundsMax() const { return max_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  Vector3 min_{};
  Vector3 max_{};
};
