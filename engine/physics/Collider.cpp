#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/data/Reflector.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
bool GetTrigger(const Collider& c) { return c.IsTrigger(); }
void SetTriggerField(Collider& c, bool v) { c.SetTrigger(v); }
}  // namespace

Collider::~Collider() {
  // Normally gone through OnDisable already; a world outliving a stray component still forgets it.
  if (world_) world_->RemoveCollider(*this);
}

void Collider::Reflect(Reflector<Collider>& r) { r.Property<bool>("isTrigger", &GetTrigger, &SetTriggerField); }

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  GeometryChanged();
}

const Matrix4x4& Collider::WorldMatrix() const { return transform().LocalToWorldMatrix(); }

void Collider::WorldBounds(Vector3& min, Vector3& max) const {
  // Bounds of the tessellation: exact for boxes and meshes, within a few percent for round shapes.
  thread_local std::vector<Vector3> vertices;
  thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  AppendWorldTriangles(vertices, indices, 16);
  if (vertices.empty()) {
    min = max = transform().Position();
    return;
  }
  min = max = vertices[0];
  for (const Vector3& v : vertices) {
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
  }
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::GeometryChanged() {
  if (world_) world_->ColliderChanged(*this);
}
