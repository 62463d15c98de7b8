#pragma once
// Triangles of the generated primitives, appended to vertex and index lists. Every
// primitive fits a unit box centred on the origin before `placement` (the part's size,
// rotation and position) is applied. A capsule's caps take `capHeight` of the unit height
// each (radius / height keeps them round after scaling). Meshes draw double-sided, so
// winding does not matter; normals point outward.
#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace Primitives {

void Append(PrimitiveType type, int segments, const Matrix4x4& placement, std::vector<MeshVertex>& vertices,
            std::vector<uint32_t>& indices, float capHeight = 0.25f);

}  // namespace Primitives
