/*
 * Holds a sphere's local centre and radius, offers them to reflection and produces its world
 * triangles. Reflection writes through the same setters as other code, so the clamp and the
 * GeometryChanged call apply to both.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Reflector.h"
#include "engine/physics/ShapeTessellation.h"

namespace {
Vector3 GetCenter(const SphereCollider& c) { return c.Center(); }
void SetCenterField(SphereCollider& c, Vector3 v) { c.SetCenter(v); }
float GetRadius(const SphereCollider& c) { return c.Radius(); }
void SetRadiusField(SphereCollider& c, float v) { c.SetRadius(v); }
}  // namespace

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  r.Property<Vector3>("center", &GetCenter, &SetCenterField).Property<float>("radius", &GetRadius, &SetRadiusField);
}

void SphereCollider::SetCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
  // Clamping comes before the comparison, so setting -1 on a sphere of radius 0 counts as no
  // change.
  radius = std::max(radius, 0.0f);
  if (radius == radius_) return;
  radius_ = radius;
  GeometryChanged();
}

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                                          int segments) const {
  Vector3 s = transform().LossyScale();
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Vector3 c = WorldMatrix().MultiplyPoint(center_);
  // A capsule with equal ends is a sphere. Radius 0.5 under scale (1, -3, 2) becomes 1.5.
  ShapeTessellation::AppendCapsule(c, c, radius_ * scale, segments, vertices, indices);
}
