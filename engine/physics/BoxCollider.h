#pragma once
// Box of `size` (full extents, local units) around `center`.
#include "engine/physics/Collider.h"

template <class C>
class Reflector;

class BoxCollider final : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::BOX; }

  Vector3 Center() const { return center_; }
  Vector3 Size() const { return size_; }
  void SetCenter(Vector3 center);
  // Negative extents count as positive.
  void SetSize(Vector3 size);

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                            int segments = 12) const override;

  static void Reflect(Reflector<BoxCollider>& r);

 private:
  Vector3 center_{};
  Vector3 size_ = Vector3::One();
};
