#pragma once
// Sphere of `radius` around `center`. Under a non-uniform scale the largest axis scales it.
#include "engine/physics/Collider.h"

template <class C>
class Reflector;

class SphereCollider final : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::SPHERE; }

  Vector3 Center() const { return center_; }
  float Radius() const { return radius_; }
  void SetCenter(Vector3 center);
  void SetRadius(float radius);  // [Limit: >= 0]

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                            int segments = 12) const override;

  static void Reflect(Reflector<SphereCollider>& r);

 private:
  Vector3 center_{};
  float radius_ = 0.5f;
};
