#pragma once
// World-space triangles for collider geometry. Every triangle winds so that
// Cross(v1 - v0, v2 - v0) points out of the shape. Internal to the physics module.
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

namespace ShapeTessellation {

// Box of the given local centre and half extents, placed by `world` (mirroring allowed).
void AppendBox(const Matrix4x4& world, Vector3 center, Vector3 halfExtents, std::vector<Vector3>& vertices,
               std::vector<int>& indices);
// Capsule between the end-sphere centres a and b (a == b gives a sphere), world space.
void AppendCapsule(Vector3 a, Vector3 b, float radius, int segments, std::vector<Vector3>& vertices,
                   std::vector<int>& indices);

}  // namespace ShapeTessellation
