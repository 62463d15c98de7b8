/*
 * Keeps a box's centre and size, reports real changes through GeometryChanged, and turns the box
 * into world triangles. Reflected properties go through the setters, so loaded values get the same
 * handling.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/data/Reflector.h"
#include "engine/physics/ShapeTessellation.h"

namespace {
Vector3 GetCenter(const BoxCollider& c) { return c.Center(); }
void SetCenterField(BoxCollider& c, Vector3 v) { c.SetCenter(v); }
Vector3 GetSize(const BoxCollider& c) { return c.Size(); }
void SetSizeField(BoxCollider& c, Vector3 v) { c.SetSize(v); }
}  // namespace

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  r.Property<Vector3>("center", &GetCenter, &SetCenterField).Property<Vector3>("size", &GetSize, &SetSizeField);
}

void BoxCollider::SetCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  GeometryChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  // Compared after fabs, so going from (1, 2, 3) to (-1, 2, 3) is no change.
  if (size == size_) return;
  size_ = size;
  GeometryChanged();
}

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices, int) const {
  // AppendBox gets half extents: size (2, 4, 6) goes in as (1, 2, 3).
  ShapeTessellation::AppendBox(WorldMatrix(), center_, size_ * 0.5f, vertices, indices);
}
