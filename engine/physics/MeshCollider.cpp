#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Reflector.h"

namespace {
std::vector<Vector3> GetVertices(const MeshCollider& c) { return c.Vertices(); }
std::vector<int> GetTriangles(const MeshCollider& c) { return c.Triangles(); }
// Designer data gives the two lists separately; the pair is checked when the mesh is built.
void SetVerticesField(MeshCollider& c, std::vector<Vector3> v) { c.SetMesh(std::move(v), c.Triangles()); }
void SetTrianglesField(MeshCollider& c, std::vector<int> t) { c.SetMesh(c.Vertices(), std::move(t)); }
}  // namespace

void MeshCollider::Reflect(Reflector<MeshCollider>& r) {
  r.Property<std::vector<Vector3>>("vertices", &GetVertices, &SetVerticesField)
      .Property<std::vector<int>>("triangles", &GetTriangles, &SetTrianglesField);
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error(this, "MeshCollider: {} triangle indices is not a multiple of 3", triangles.size());
    return false;
  }
  // Vertices may arrive after the triangles while loading: indices are checked against the
  // vertices only once both lists are there.
  if (!vertices.empty()) {
    for (int i : triangles) {
      if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) {
        Log::Error(this, "MeshCollider: triangle index {} is outside the {} vertices", i, vertices.size());
        return false;
      }
    }
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  GeometryChanged();
  return true;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices, int) const {
  const Matrix4x4& m = WorldMatrix();
  const int base = static_cast<int>(vertices.size());
  for (const Vector3& v : vertices_) vertices.push_back(m.MultiplyPoint(v));
  const bool mirrored = m.Determinant3x3() < 0.0f;
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    if (static_cast<std::size_t>(triangles_[i]) >= vertices_.size() ||
        static_cast<std::size_t>(triangles_[i + 1]) >= vertices_.size() ||
        static_cast<std::size_t>(triangles_[i + 2]) >= vertices_.size())
      continue;
    // A mirrored node turns its faces inside out; keep them facing the way they did locally.
    indices.push_back(base + triangles_[i]);
    indices.push_back(base + triangles_[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + triangles_[mirrored ? i + 1 : i + 2]);
  }
}
