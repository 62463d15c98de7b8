/*
 * Collects triangles as one vertex list plus three indices per triangle, and keeps the bounds
 * current as vertices arrive. Every way of adding geometry ends in AddVertex and the index form of
 * AddTriangle, so bounds and index checks each have one home.
 */
#include "engine/nav/NavInputGeometry.h"

#include <cassert>

void NavInputGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  min_ = max_ = Vector3{};
}

void NavInputGeometry::Reserve(std::size_t vertexCount, std::size_t triangleCount) {
  vertices_.reserve(vertexCount);
  indices_.reserve(triangleCount * 3);
}

int NavInputGeometry::AddVertex(Vector3 v) {
  if (vertices_.empty()) {
    // The first vertex sets both bounds; merging it into the zeroed ones would stretch the box to
    // the origin.
    min_ = max_ = v;
  } else {
    min_ = Vector3::Min(min_, v);
    max_ = Vector3::Max(max_, v);
  }
  vertices_.push_back(v);
  return static_cast<int>(vertices_.size()) - 1;
}

void NavInputGeometry::AddTriangle(int a, int b, int c) {
  const int n = static_cast<int>(vertices_.size());
  assert(a >= 0 && a < n && b >= 0 && b < n && c >= 0 && c < n && "triangle index beyond the vertices added");
  (void)n;
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void NavInputGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  // Corners are not shared: each call adds three vertices, even where equal ones exist.
  const int ia = AddVertex(a);
  const int ib = AddVertex(b);
  const int ic = AddVertex(c);
  AddTriangle(ia, ib, ic);
}

void NavInputGeometry::AddBox(Vector3 lo, Vector3 hi) {
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 8; ++i) {
    // Corner 5 (bits 101) is hi.x, lo.y, hi.z.
    AddVertex({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
  }
  // Corner i has x from bit 0, y from bit 1, z from bit 2; each face turns clockwise seen from outside.
  static constexpr int FACES[6][4] = {
      {2, 6, 7, 3},  // top (+y)
      {0, 1, 5, 4},  // bottom (-y)
      {1, 3, 7, 5},  // +x
      {0, 4, 6, 2},  // -x
      {4, 5, 7, 6},  // +z
      {0, 2, 3, 1},  // -z
  };
  for (const auto& f : FACES) {
    AddTriangle(base + f[0], base + f[1], base + f[2]);
    AddTriangle(base + f[0], base + f[2], base + f[3]);
  }
}

void NavInputGeometry::Append(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
  const int base = static_cast<int>(vertices_.size());
  for (Vector3 v : vertices) AddVertex(v);
  // Incoming indices count from the given list, hence the shift by base; one or two left-over
  // indices are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
  }
}
