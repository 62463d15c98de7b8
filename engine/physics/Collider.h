#pragma once
// Base of the collision shapes. A collider takes part in the physics world while it is
// enabled and its node is active in a scene; its node gives its layer. It belongs to the
// nearest RigidBody on its node or an ancestor; without one it is static (it may still be
// moved through its transform, as level pieces and trigger zones are).
//
// Geometry is local to the node; the node's world matrix (scale included) places it.
// AppendWorldTriangles gives the same geometry as world-space triangles, for tools such as
// the navigation mesh builder.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

class PhysicsWorld;
class RigidBody;
template <class C>
class Reflector;

enum class ColliderShape : uint8_t { BOX, SPHERE, CAPSULE, MESH };

class Collider : public Behaviour {
 public:
  ~Collider() override;

  virtual ColliderShape Shape() const = 0;

  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // Node's local-to-world matrix: the frame the local geometry is expressed in.
  const Matrix4x4& WorldMatrix() const;
  // Appends this collider's surface as world-space triangles: three indices per triangle
  // into `vertices`, counted from the vertices already there. Spheres and capsules are
  // tessellated (`segments` around, [Limit: >= 4]); boxes give 12 triangles.
  virtual void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                                    int segments = 12) const = 0;
  // Axis-aligned world bounds of the geometry.
  void WorldBounds(Vector3& min, Vector3& max) const;

  // The body this collider moves with, or null for a static collider.
  RigidBody* AttachedRigidbody() const { return body_; }
  // True while the collider is registered in a physics world.
  bool IsInWorld() const { return proxy_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Collider>& r);

 protected:
  // Geometry changed: the world rebuilds the shape.
  void GeometryChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldState;
  bool isTrigger_ = false;
  RigidBody* body_ = nullptr;    // kept by the world while registered
  PhysicsWorld* world_ = nullptr;
  int proxy_ = -1;               // index of the world's record for this collider
};
