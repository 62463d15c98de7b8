/*
 * Builds meshes out of primitive parts. AddPart appends vertices to one shared buffer and
 * triangles to a list per sub-mesh; Rebuild then packs those lists into a single index buffer,
 * recomputes the bounds and raises the version. The id stays the same through all changes, so the
 * version is what shows them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Primitives.h"

namespace {
uint32_t NextMeshId() {
  static uint32_t next = 1;
  return next++;
}
constexpr int MAX_SUBMESHES = 8;
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::~Mesh() = default;

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type, int segments) {
  MeshPart part;
  part.primitive = type;
  part.segments = segments;
  // The capsule is twice as tall as it is wide, unlike the other primitives, which keep size 1.
  if (type == PrimitiveType::CAPSULE) part.size = {1.0f, 2.0f, 1.0f};
  auto m = std::make_unique<Mesh>();
  m->AddPart(part);
  return m;
}

std::unique_ptr<Mesh> Mesh::CreateFromParts(const std::vector<MeshPart>& parts) {
  auto m = std::make_unique<Mesh>();
  for (const auto& p : parts) m->AddPart(p);
  return m;
}

// The type is used as an index, so the array must have a slot for each PrimitiveType. MeshRenderer
// compares these addresses, so a slot must not be remade.
const Mesh& Mesh::Builtin(PrimitiveType type) {
  static std::array<std::unique_ptr<Mesh>, 7> meshes;
  auto& slot = meshes[static_cast<std::size_t>(type)];
  if (!slot) slot = CreatePrimitive(type, 24);
  return *slot;
}

void Mesh::AddPart(const MeshPart& part) {
  const int sub = std::clamp(part.submesh, 0, MAX_SUBMESHES - 1);
  // Lower sub-meshes are created too: a first part with submesh 2 leaves 0 and 1 empty, which
  // keeps sub-mesh numbers in step with material slots.
  if (static_cast<int>(perSubMesh_.size()) <= sub) perSubMesh_.resize(static_cast<std::size_t>(sub) + 1);
  const Matrix4x4 placement = Matrix4x4::TRS(part.position, part.rotation, part.size);
  // The mean radius as a share of the height: size 1, 2, 1 gives 0.25 * 2 / 2 = 0.25. A height
  // near zero takes 0.5 instead of dividing.
  const float cap = part.size.y > 1e-6f ? 0.25f * (part.size.x + part.size.z) / part.size.y : 0.5f;
  std::vector<uint32_t> local;
  Primitives::Append(part.primitive, part.segments, placement, vertices_, local, cap);
  auto& dst = perSubMesh_[static_cast<std::size_t>(sub)];
  dst.insert(dst.end(), local.begin(), local.end());
  Rebuild();
}

void Mesh::Clear() {
  vertices_.clear();
  indices_.clear();
  subMeshes_.clear();
  perSubMesh_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::Rebuild() {
  indices_.clear();
  subMeshes_.clear();
  for (const auto& list : perSubMesh_) {
    SubMesh s;
    // Lists of 36 and 6 indices start at 0 and 36.
    s.indexStart = static_cast<uint32_t>(indices_.size());
    s.indexCount = static_cast<uint32_t>(list.size());
    indices_.insert(indices_.end(), list.begin(), list.end());
    subMeshes_.push_back(s);
  }
  if (!vertices_.empty()) {
    Vector3 lo = vertices_[0].position, hi = lo;
    for (const auto& v : vertices_) {
      lo = Vector3::Min(lo, v.position);
      hi = Vector3::Max(hi, v.position);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  ++version_;
}

void Mesh::OnLoaded() {
  // Without this, loading again would add the parts a second time.
  Clear();
  for (const auto& p : parts) AddPart(p);
}
