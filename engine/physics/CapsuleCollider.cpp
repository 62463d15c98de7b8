/*
 * Holds a capsule's centre, radius, height and axis, and turns them into end points or world
 * triangles. The setters clamp or refuse bad values, ignore unchanged ones and otherwise call
 * GeometryChanged, so a registered collider gets its shape rebuilt. Reflected data goes through
 * the same setters.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflector.h"
#include "engine/physics/ShapeTessellation.h"

namespace {
Vector3 GetCenter(const CapsuleCollider& c) { return c.Center(); }
void SetCenterField(CapsuleCollider& c, Vector3 v) { c.SetCenter(v); }
float GetRadius(const CapsuleCollider& c) { return c.Radius(); }
void SetRadiusField(CapsuleCollider& c, float v) { c.SetRadius(v); }
float GetHeight(const CapsuleCollider& c) { return c.Height(); }
void SetHeightField(CapsuleCollider& c, float v) { c.SetHeight(v); }
int GetDirectionField(const CapsuleCollider& c) { return c.GetDirection(); }
void SetDirectionField(CapsuleCollider& c, int v) { c.SetDirection(v); }

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
}  // namespace

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  r.Property<Vector3>("center", &GetCenter, &SetCenterField)
      .Property<float>("radius", &GetRadius, &SetRadiusField)
      .Property<float>("height", &GetHeight, &SetHeightField)
      .Property<int>("direction", &GetDirectionField, &SetDirectionField);
}

void CapsuleCollider::SetCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius = std::max(radius, 0.0f);
  if (radius == radius_) return;
  radius_ = radius;
  GeometryChanged();
}

// Height is not checked against the radius here; the clamp on the half length settles a conflict,
// so the setters work in either order.
void CapsuleCollider::SetHeight(float height) {
  height = std::max(height, 0.0f);
  if (height == height_) return;
  height_ = height;
  GeometryChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Error(this, "CapsuleCollider: direction must be 0, 1 or 2, not {}", direction);
    return;
  }
  if (direction == direction_) return;
  direction_ = direction;
  GeometryChanged();
}

void CapsuleCollider::LocalSegment(Vector3& a, Vector3& b) const {
  // With the default sizes half is 2 * 0.5 - 0.5 = 0.5. A height of 0.6 would give -0.2, so it is
  // clamped to 0 and both points meet at the centre.
  float half = std::max(height_ * 0.5f - radius_, 0.0f);
  Vector3 axis = direction_ == X_AXIS ? Vector3::Right() : (direction_ == Y_AXIS ? Vector3::Up() : Vector3::Forward());
  a = center_ - axis * half;
  b = center_ + axis * half;
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                                           int segments) const {
  // Same scaling rule as the physics shape: the axis scale stretches the length, the larger of
  // the other two scales the radius.
  Vector3 s = transform().LossyScale();
  // Mirrored nodes have negative scales, which must not turn the length or radius negative.
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  float axisScale = Axis(s, direction_);
  float radiusScale = std::max(Axis(s, (direction_ + 1) % 3), Axis(s, (direction_ + 2) % 3));
  float radius = radius_ * radiusScale;
  // Default sizes under scale (2, 3, 1) give radius 0.5 * 2 = 1 and half 2 * 3 * 0.5 - 1 = 2.
  float half = std::max(height_ * axisScale * 0.5f - radius, 0.0f);
  Vector3 axisLocal = direction_ == X_AXIS ? Vector3::Right() : (direction_ == Y_AXIS ? Vector3::Up() : Vector3::Forward());
  // Rotated only, since half already carries the scale; the centre takes the full matrix.
  Vector3 axis = transform().Rotation() * axisLocal;
  Vector3 c = WorldMatrix().MultiplyPoint(center_);
  ShapeTessellation::AppendCapsule(c - axis * half, c + axis * half, radius, segments, vertices, indices);
}
