#pragma once
// Capsule around `center` along local axis `direction` (0 = x, 1 = y, 2 = z). `height` is
// the full length, caps included; a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

template <class C>
class Reflector;

class CapsuleCollider final : public Collider {
 public:
  enum Direction : int { X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2 };

  ColliderShape Shape() const override { return ColliderShape::CAPSULE; }

  Vector3 Center() const { return center_; }
  float Radius() const { return radius_; }
  float Height() const { return height_; }
  int GetDirection() const { return direction_; }
  void SetCenter(Vector3 center);
  void SetRadius(float radius);  // [Limit: >= 0]
  void SetHeight(float height);  // [Limit: >= 0]
  void SetDirection(int direction);  // [Limit: 0..2]

  // The two centres of the end spheres, local to the node.
  void LocalSegment(Vector3& a, Vector3& b) const;

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                            int segments = 12) const override;

  static void Reflect(Reflector<CapsuleCollider>& r);

 private:
  Vector3 center_{};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = Y_AXIS;
};
