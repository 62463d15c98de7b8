/*
 * Turns a collider's description into a Bullet collision shape and a world pose. Build works the
 * scale into the shape's own dimensions and stores the result in the ColliderRecord, which also
 * owns the arrays that a mesh shape reads from. WorldPose supplies rotation and position only,
 * including the offset of the collider's centre, so a moved centre alters the pose while a changed
 * size or scale needs a new Build.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldState.h"
#include "engine/physics/SphereCollider.h"

namespace ShapeBuilder {
namespace {

// Bullet's default margin rounds box corners by 4 cm; thin boxes get a thinner one so their
// faces stay where the designer put them.
constexpr float BOX_MARGIN = 0.04f;

float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

std::unique_ptr<btCollisionShape> BuildMesh(ColliderRecord& r, const MeshCollider& m, Vector3 scale) {
  const auto& verts = m.Vertices();
  const auto& tris = m.Triangles();
  r.meshVertices.clear();
  r.meshIndices.clear();
  for (const Vector3& v : verts) r.meshVertices.push_back(ToBt(Vector3::Scale(v, scale)));
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    if (tris[i] < 0 || tris[i + 1] < 0 || tris[i + 2] < 0) continue;
    // The cast to unsigned relies on the negative check above. With 4 vertices, a triangle {0, 1,
    // 4} is dropped because 4 is past the last index, 3.
    if (static_cast<std::size_t>(std::max({tris[i], tris[i + 1], tris[i + 2]})) >= verts.size()) continue;
    r.meshIndices.insert(r.meshIndices.end(), {tris[i], tris[i + 1], tris[i + 2]});
  }
  // A mesh without a usable triangle still yields a shape, since Build dereferences the result.
  if (r.meshIndices.empty()) return std::make_unique<btEmptyShape>();
  // Bullet keeps these pointers and copies nothing, so both vectors must stay unchanged for as
  // long as the shape lives.
  r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(r.meshVertices.size()), &r.meshVertices[0][0], static_cast<int>(sizeof(btVector3)));
  return std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
}

}  // namespace

void Build(ColliderRecord& r, Vector3 lossyScale) {
  const Collider& c = *r.collider;
  Vector3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
  std::unique_ptr<btCollisionShape> shape;
  r.shape.reset();  // a mesh shape points into the arrays rebuilt below
  switch (c.Shape()) {
    case ColliderShape::BOX: {
      Vector3 h = Vector3::Scale(static_cast<const BoxCollider&>(c).Size(), s) * 0.5f;
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      float smallest = std::min({h.x, h.y, h.z});
      // The margin is half the smallest half extent, capped: a half extent of 0.05 gives 0.025,
      // one of 1 gives the full 0.04.
      box->setMargin(std::clamp(smallest * 0.5f, 0.0f, BOX_MARGIN));
      shape = std::move(box);
      break;
    }
    case ColliderShape::SPHERE: {
      float radius = static_cast<const SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
      shape = std::make_unique<btSphereShape>(radius);
      break;
    }
    case ColliderShape::CAPSULE: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      int d = cap.GetDirection();
      // The two axes across the capsule set the radius; for d = 1 they are 2 and 0.
      float radius = cap.Radius() * std::max(AxisOf(s, (d + 1) % 3), AxisOf(s, (d + 2) % 3));
      // Bullet's length runs between the cap centres, so both caps come off: height 2 with radius
      // 0.5 leaves 1. A capsule shorter than its caps is clamped to 0 and becomes a sphere.
      float length = std::max(cap.Height() * AxisOf(s, d) - 2.0f * radius, 0.0f);
      if (d == 0) shape = std::make_unique<btCapsuleShapeX>(radius, length);
      else if (d == 1) shape = std::make_unique<btCapsuleShape>(radius, length);
      else shape = std::make_unique<btCapsuleShapeZ>(radius, length);
      break;
    }
    case ColliderShape::MESH:
      // The mesh gets the signed scale, because mirroring changes its vertices; the other shapes
      // are symmetric and use the absolute one.
      shape = BuildMesh(r, static_cast<const MeshCollider&>(c), lossyScale);
      break;
  }
  shape->setUserPointer(r.collider);
  r.shape = std::move(shape);
  r.builtScale = lossyScale;
}

btTransform WorldPose(const Collider& c) {
  const Transform& t = c.transform();
  Vector3 center{};
  switch (c.Shape()) {
    case ColliderShape::BOX: center = static_cast<const BoxCollider&>(c).Center(); break;
    case ColliderShape::SPHERE: center = static_cast<const SphereCollider&>(c).Center(); break;
    case ColliderShape::CAPSULE: center = static_cast<const CapsuleCollider&>(c).Center(); break;
    case ColliderShape::MESH: break;
  }
  return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(center)));
}

}  // namespace ShapeBuilder
