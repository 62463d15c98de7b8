#pragma once
// Every collider of the physics world as a wireframe in a DebugDraw, coloured by what it is:
// boxes by their edges, spheres and capsules by rings and outlines, meshes by their triangles.
// Keeps its scratch buffers between frames.
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/data/Color.h"

class Collider;
class DebugDraw;
class PhysicsWorld;

enum class ColliderDrawKind : uint8_t { STATIC, DYNAMIC, TRIGGER, SLEEPING };

class ColliderDrawing {
 public:
  // A trigger first, then a sleeping body's collider, then one moving with a body.
  static ColliderDrawKind KindOf(const Collider& collider);
  static Color ColorOf(ColliderDrawKind kind);

  void Draw(const PhysicsWorld& world, DebugDraw& draw);
  void DrawCollider(const Collider& collider, DebugDraw& draw);

 private:
  std::vector<const Collider*> colliders_;
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
};
