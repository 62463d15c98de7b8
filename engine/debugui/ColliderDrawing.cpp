/*
 * Draws colliders as wireframes. Draw collects the world's colliders, and DrawCollider picks a
 * colour from each one's state and a routine from its shape. Boxes, spheres and capsules are laid
 * out in local space and put through the collider's world matrix, while meshes supply world-space
 * triangles. Everything ends in DebugDraw::Line, which only records the lines for a later Emit.
 */
#include "engine/debugui/ColliderDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/debugui/DebugDraw.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// A full ring has steps of 22.5 degrees. The capsule's half-turn caps use half as many segments,
// which keeps the same step.
constexpr int kRingSegments = 16;
constexpr float kPi = 3.14159265f;

// An index outside 0 to 2 gives the zero vector.
Vector3 Axis(int i) { return {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f}; }

// An arc of `radius` about `center` in the plane of unit vectors u and v, local to `m`,
// from angle `from` over `sweep` radians.
void Arc(const Matrix4x4& m, Vector3 center, Vector3 u, Vector3 v, float radius, float from, float sweep, int segments,
         Color color, DebugDraw& draw) {
  // Angle 0 lies on u and a quarter turn on v. The matrix is applied to the finished point, so a
  // non-uniform scale turns the circle into an ellipse. `segments` must not be zero, as it divides
  // the sweep.
  auto at = [&](int i) {
    const float angle = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
    return m.MultiplyPoint(center + u * (std::cos(angle) * radius) + v * (std::sin(angle) * radius));
  };
  Vector3 previous = at(0);
  for (int i = 1; i <= segments; ++i) {
    const Vector3 next = at(i);
    draw.Line(previous, next, color);
    previous = next;
  }
}

void Box(const BoxCollider& box, Color color, DebugDraw& draw) {
  const Matrix4x4& m = box.WorldMatrix();
  const Vector3 half = box.Size() * 0.5f;
  Vector3 corners[8];
  // The bits of i pick the side on x, y and z: i = 5 (binary 101) is the corner at +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const Vector3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    corners[i] = m.MultiplyPoint(box.Center() + Vector3{half.x * sign.x, half.y * sign.y, half.z * sign.z});
  }
  // Corners differing in one bit share an edge.
  for (int i = 0; i < 8; ++i) {
    for (int bit = 1; bit < 8; bit <<= 1) {
      // Going only from a clear bit to a set one draws each edge once, 12 lines in all.
      if (!(i & bit)) draw.Line(corners[i], corners[i | bit], color);
    }
  }
}

void Sphere(const SphereCollider& sphere, Color color, DebugDraw& draw) {
  for (int a = 0; a < 3; ++a) {
    // Ring `a` lies in the plane of the two other axes: for a = 0 that is y and z.
    Arc(sphere.WorldMatrix(), sphere.Center(), Axis((a + 1) % 3), Axis((a + 2) % 3), sphere.Radius(), 0.0f, 2.0f * kPi,
        kRingSegments, color, draw);
  }
}

void Capsule(const CapsuleCollider& capsule, Color color, DebugDraw& draw) {
  const Matrix4x4& m = capsule.WorldMatrix();
  // An index out of range would make the axis zero and flatten the capsule.
  const int a = std::clamp(capsule.GetDirection(), 0, 2);
  const Vector3 axis = Axis(a);
  const Vector3 u = Axis((a + 1) % 3);
  const Vector3 v = Axis((a + 2) % 3);
  const float r = capsule.Radius();
  // The height includes both caps, so this is the distance from the centre to a cap's centre:
  // height 2 and radius 0.5 give 0.5. A height below the diameter gives 0, which draws a sphere.
  const float half = std::max(capsule.Height() * 0.5f - r, 0.0f);
  const Vector3 top = capsule.Center() + axis * half;
  const Vector3 bottom = capsule.Center() - axis * half;
  Arc(m, top, u, v, r, 0.0f, 2.0f * kPi, kRingSegments, color, draw);
  Arc(m, bottom, u, v, r, 0.0f, 2.0f * kPi, kRingSegments, color, draw);
  for (const Vector3 side : {u, v}) {
    // The outline in the plane of the axis and `side`: two straight sides, a cap at each end.
    draw.Line(m.MultiplyPoint(top + side * r), m.MultiplyPoint(bottom + side * r), color);
    draw.Line(m.MultiplyPoint(top - side * r), m.MultiplyPoint(bottom - side * r), color);
    // From 0 to pi the arc runs from `side` over +axis to the opposite side; the bottom one starts
    // at pi and so bulges towards -axis.
    Arc(m, top, side, axis, r, 0.0f, kPi, kRingSegments / 2, color, draw);
    Arc(m, bottom, side, axis, r, kPi, kPi, kRingSegments / 2, color, draw);
  }
}

}  // namespace

ColliderDrawKind ColliderDrawing::KindOf(const Collider& collider) {
  if (collider.IsTrigger()) return ColliderDrawKind::TRIGGER;
  const RigidBody* body = collider.AttachedRigidbody();
  if (!body) return ColliderDrawKind::STATIC;
  return body->IsSleeping() ? ColliderDrawKind::SLEEPING : ColliderDrawKind::DYNAMIC;
}

Color ColliderDrawing::ColorOf(ColliderDrawKind kind) {
  switch (kind) {
    case ColliderDrawKind::STATIC: return {0.25f, 0.95f, 0.35f, 0.9f};
    case ColliderDrawKind::DYNAMIC: return {1.0f, 0.6f, 0.1f, 1.0f};
    case ColliderDrawKind::TRIGGER: return {1.0f, 0.25f, 0.9f, 0.9f};
    case ColliderDrawKind::SLEEPING: return {0.45f, 0.55f, 0.9f, 0.9f};
  }
  // Reached only by a value outside the enum, as each named kind returns above.
  return Color::White();
}

void ColliderDrawing::Draw(const PhysicsWorld& world, DebugDraw& draw) {
  // AppendColliders adds to the list, so without this the pointers of the previous frame, perhaps
  // to destroyed colliders, would be drawn again.
  colliders_.clear();
  world.AppendColliders(colliders_);
  for (const Collider* c : colliders_) DrawCollider(*c, draw);
}

void ColliderDrawing::DrawCollider(const Collider& collider, DebugDraw& draw) {
  const Color color = ColorOf(KindOf(collider));
  // The casts are unchecked, so Shape() has to agree with the collider's real class.
  switch (collider.Shape()) {
    case ColliderShape::BOX: Box(static_cast<const BoxCollider&>(collider), color, draw); return;
    case ColliderShape::SPHERE: Sphere(static_cast<const SphereCollider&>(collider), color, draw); return;
    case ColliderShape::CAPSULE: Capsule(static_cast<const CapsuleCollider&>(collider), color, draw); return;
    case ColliderShape::MESH: break;
  }
  // These buffers are shared by all meshes, so the previous one's triangles must go first.
  vertices_.clear();
  indices_.clear();
  collider.AppendWorldTriangles(vertices_, indices_);
  // Adding 2 to i, rather than subtracting it from the unsigned size, avoids a wrap-around on an
  // empty list. Leftover indices are ignored: 7 of them give two triangles.
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const Vector3& a = vertices_[static_cast<std::size_t>(indices_[i])];
    const Vector3& b = vertices_[static_cast<std::size_t>(indices_[i + 1])];
    const Vector3& c = vertices_[static_cast<std::size_t>(indices_[i + 2])];
    draw.Line(a, b, color);
    draw.Line(b, c, color);
    draw.Line(c, a, color);
  }
}
