/*
 * Builds meshes from lists of parts with Mesh::CreateFromParts and checks what comes out: bounds,
 * normals, triangle counts and the index ranges of the submeshes. Nothing here needs a scene or a
 * render device. The expected values follow from the size and position given to the parts, with
 * small tolerances for curved shapes.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace {
void ExpectBounds(const Mesh& m, Vector3 min, Vector3 max) {
  const Bounds& b = m.GetBounds();
  EXPECT_NEAR(b.Min().x, min.x, 1e-3f);
  EXPECT_NEAR(b.Min().y, min.y, 1e-3f);
  EXPECT_NEAR(b.Min().z, min.z, 1e-3f);
  EXPECT_NEAR(b.Max().x, max.x, 1e-3f);
  EXPECT_NEAR(b.Max().y, max.y, 1e-3f);
  EXPECT_NEAR(b.Max().z, max.z, 1e-3f);
}
}  // namespace

TEST(MeshTest, EveryPrimitiveFillsItsSizeWithOutwardNormals) {
  for (const auto& [type, name] : EnumTraits<PrimitiveType>::entries) {
    MeshPart part;
    part.primitive = type;
    part.size = {2, 3, 4};
    part.position = {1, 0, 0};
    auto m = Mesh::CreateFromParts({part});
    SCOPED_TRACE(std::string(name));
    ASSERT_GT(m->Indices().size(), 0u);
    EXPECT_EQ(m->Indices().size() % 3, 0u);
    // A plane has no height and a quad no depth, so that half extent is zero; otherwise sizes 3
    // and 4 give 1.5 and 2.
    const float halfY = (type == PrimitiveType::PLANE) ? 0.0f : 1.5f;
    const float halfZ = (type == PrimitiveType::QUAD) ? 0.0f : 2.0f;
    // With x position 1 and width 2, the part must span x from 0 to 2, so this checks the offset
    // as well as the size.
    ExpectBounds(*m, {0, -halfY, -halfZ}, {2, halfY, halfZ});
    const Vector3 centre{1, 0, 0};
    for (const MeshVertex& v : m->Vertices()) {
      EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
      // Flat faces through the centre (plane, quad, cap centres) have no outward side.
      const Vector3 out = v.position - centre;
      if (out.SqrMagnitude() > 0.01f && type != PrimitiveType::PLANE && type != PrimitiveType::QUAD) {
        // A dot product of at least zero means the normal does not point back towards the centre;
        // the small negative margin absorbs rounding.
        EXPECT_GE(Vector3::Dot(out, v.normal), -1e-3f) << v.position.x << "," << v.position.y << "," << v.position.z;
      }
    }
  }
}

TEST(MeshTest, CapsuleCapsStayRoundWhenStretched) {
  MeshPart part;
  part.primitive = PrimitiveType::CAPSULE;
  part.size = {1, 4, 1};
  auto m = Mesh::CreateFromParts({part});
  // Every vertex lies 0.5 from the capsule's axis segment, from y -1.5 to 1.5.
  for (const MeshVertex& v : m->Vertices()) {
    // Clamping y gives the nearest point of the axis segment: a pole at y 2 clamps to 1.5 and is
    // 0.5 away.
    const float y = std::clamp(v.position.y, -1.5f, 1.5f);
    EXPECT_NEAR((v.position - Vector3{0, y, 0}).Magnitude(), 0.5f, 1e-3f);
  }
}

TEST(MeshTest, PartsGatherBySubMeshWhateverTheirOrder) {
  auto m = Mesh::CreateFromParts({{PrimitiveType::BOX, {1, 1, 1}, {}, {}, 1, 8},
                                  {PrimitiveType::BOX, {1, 1, 1}, {0, 2, 0}, {}, 0, 8},
                                  {PrimitiveType::BOX, {1, 1, 1}, {0, 4, 0}, {}, 1, 8}});
  ASSERT_EQ(m->SubMeshCount(), 2);
  EXPECT_EQ(m->SubMeshes()[0].indexCount, 36u);
  // The first and third box share submesh 1, giving 2 * 36 indices, and they follow submesh 0
  // although its box is listed second.
  EXPECT_EQ(m->SubMeshes()[1].indexCount, 72u);
  EXPECT_EQ(m->SubMeshes()[1].indexStart, 36u);
  ExpectBounds(*m, {-0.5f, -0.5f, -0.5f}, {0.5f, 4.5f, 0.5f});
}
