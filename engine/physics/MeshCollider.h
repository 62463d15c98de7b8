#pragma once
// Static triangle mesh, for level geometry. A mesh collider under a dynamic body does not
// collide (a triangle soup has no inside); the world warns once and treats it as static.
#include <vector>

#include "engine/physics/Collider.h"

template <class C>
class Reflector;

class MeshCollider final : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::MESH; }

  // Local vertices and three indices per triangle.
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  // Indices out of range or a count not a multiple of three are refused with an error.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices,
                            int segments = 12) const override;

  static void Reflect(Reflector<MeshCollider>& r);

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};
