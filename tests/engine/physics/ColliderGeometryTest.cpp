/*
 * Checks that the triangles and bounds colliders report in world space agree with the shapes the
 * physics world queries, under scaling, mirroring and resizing. Each test sets up nodes and
 * colliders, then compares appended triangles or bounds with values worked out by hand, or asks
 * the world through a ray or an overlap. Triangles are appended to the caller's lists, so a test
 * that reads them twice must clear the lists in between.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

class ColliderGeometryTest : public PhysicsFixture {
 protected:
  // Every triangle faces away from `inside`.
  static void ExpectOutward(const std::vector<Vector3>& v, const std::vector<int>& idx, Vector3 inside) {
    ASSERT_EQ(idx.size() % 3, 0u);
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      Vector3 a = v[static_cast<std::size_t>(idx[i])], b = v[static_cast<std::size_t>(idx[i + 1])],
              c = v[static_cast<std::size_t>(idx[i + 2])];
      Vector3 n = Vector3::Cross(b - a, c - a);
      // Only the sign counts, so the normal is not normalised. The test suits convex shapes with
      // the given point inside; a triangle without area gives 0 and fails.
      EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << i / 3;
    }
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
  }
};

TEST_F(ColliderGeometryTest, BoxTrianglesAreInWorldSpaceAndFaceOutwardEvenMirrored) {
  Node* parent = MakeNode("Section");
  parent->transform.SetPosition({10.0f, 0.0f, 0.0f});
  parent->transform.SetLocalScale({1.0f, 1.0f, -1.0f});  // a mirrored section
  Node* n = MakeNode("Platform", parent);
  // The parent's mirrored z puts the node at (10, 0, -2). Half sizes after scaling are 1, 0.25 and
  // 2, so x runs from 9 to 11, y from -0.5 to 0 and z from -4 to 0.
  n->transform.SetLocalPosition({0.0f, 0.0f, 2.0f});
  n->transform.SetLocalScale({2.0f, 1.0f, 1.0f});
  auto* box = n->AddComponent<BoxCollider>();
  box->SetSize({1.0f, 0.5f, 4.0f});
  box->SetCenter({0.0f, -0.25f, 0.0f});

  std::vector<Vector3> v{{9.0f, 9.0f, 9.0f}};  // existing content is kept and offsets the indices
  std::vector<int> idx;
  box->AppendWorldTriangles(v, idx);
  // One vertex was there before and the box adds 8; its 12 triangles make 36 indices, none of
  // which may point at vertex 0.
  EXPECT_EQ(v.size(), 9u);
  EXPECT_EQ(idx.size(), 36u);
  EXPECT_GE(*std::min_element(idx.begin(), idx.end()), 1);
  ExpectOutward(v, idx, {10.0f, -0.25f, -2.0f});
  Vector3 lo, hi;
  box->WorldBounds(lo, hi);
  ExpectNear(lo, {9.0f, -0.5f, -4.0f}, 1e-4f);
  ExpectNear(hi, {11.0f, 0.0f, 0.0f}, 1e-4f);
}

TEST_F(ColliderGeometryTest, RoundShapesFollowThePhysicsScalingRule) {
  Node* n = MakeNode("Character");
  n->transform.SetPosition({0.0f, 1.0f, 0.0f});
  n->transform.SetLocalScale({2.0f, 3.0f, 1.0f});
  auto* cap = n->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.4f);
  cap->SetHeight(1.0f);
  std::vector<Vector3> v;
  std::vector<int> idx;
  cap->AppendWorldTriangles(v, idx, 16);
  ExpectOutward(v, idx, {0.0f, 1.0f, 0.0f});
  // Radius scaled by the larger cross scale (2), height by the axis scale (3).
  Vector3 lo, hi;
  cap->WorldBounds(lo, hi);
  EXPECT_NEAR(hi.x, 0.8f, 1e-3f);
  EXPECT_NEAR(hi.y - lo.y, 3.0f, 1e-3f);

  Node* s = MakeNode("Ball");
  s->transform.SetPosition({20.0f, 0.0f, 0.0f});
  s->transform.SetLocalScale({1.0f, 1.0f, 2.5f});
  auto* sphere = s->AddComponent<SphereCollider>();
  sphere->SetRadius(1.0f);
  sphere->SetCenter({0.0f, 1.0f, 0.0f});
  sphere->WorldBounds(lo, hi);
  // A sphere takes the largest scale, 1 * 2.5 = 2.5, but its centre follows the y scale of 1 and
  // stays at y = 1: the top is 3.5 and the bottom -1.5.
  EXPECT_NEAR(hi.y, 3.5f, 1e-3f);
  EXPECT_NEAR(lo.y, -1.5f, 1e-3f);

  // The physics shape agrees: a ray from above lands on the scaled capsule's top.
  RaycastHit hit;
  // No step runs before the ray, so the query has to see the scaled shape already.
  ASSERT_TRUE(world->Raycast({0.0f, 10.0f, 0.0f}, Vector3::Down(), hit, 20.0f));
  EXPECT_EQ(hit.collider, cap);
  EXPECT_NEAR(hit.point.y, 1.0f + 1.5f, 1e-3f);
}

TEST_F(ColliderGeometryTest, MeshColliderRefusesBadIndicesAndKeepsItsMesh) {
  Node* n = MakeNode("Floor");
  auto* mesh = n->AddComponent<MeshCollider>();
  ASSERT_TRUE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1}));
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  EXPECT_TRUE(log.Contains("[error] MeshCollider: triangle index 2 is outside the 2 vertices"));
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
  EXPECT_TRUE(log.Contains("[error] MeshCollider: 2 triangle indices is not a multiple of 3"));
  // This counts indices, not triangles: the 3 belong to the single triangle of the first, accepted
  // mesh.
  EXPECT_EQ(mesh->Triangles().size(), 3u);

  std::vector<Vector3> v;
  std::vector<int> idx;
  mesh->AppendWorldTriangles(v, idx);
  ASSERT_EQ(idx.size(), 3u);
  auto normalY = [&] {
    const Vector3 a = v[static_cast<std::size_t>(idx[0])], b = v[static_cast<std::size_t>(idx[1])],
                  c = v[static_cast<std::size_t>(idx[2])];
    return Vector3::Cross(b - a, c - a).y;
  };
  EXPECT_GT(normalY(), 0.0f);  // faces up, as given
  // Mirrored, it still faces up.
  n->transform.SetLocalScale({-1.0f, 1.0f, 1.0f});
  v.clear();
  idx.clear();
  mesh->AppendWorldTriangles(v, idx);
  EXPECT_GT(normalY(), 0.0f);
}

TEST_F(ColliderGeometryTest, ResizingAColliderInTheWorldRebuildsItsShape) {
  Node* n = MakeNode("Zone");
  auto* sphere = n->AddComponent<SphereCollider>();
  sphere->SetRadius(1.0f);
  std::array<Collider*, 4> out{};
  // The query is centred 2.5 away, so the radii must add up to more than that: 1 + 1 misses, 2 + 1
  // touches, and half scale brings it back to 1 + 1.
  EXPECT_EQ(world->OverlapSphere({2.5f, 0.0f, 0.0f}, 1.0f, out), 0);
  sphere->SetRadius(2.0f);
  EXPECT_EQ(world->OverlapSphere({2.5f, 0.0f, 0.0f}, 1.0f, out), 1);
  n->transform.SetLocalScale({0.5f, 0.5f, 0.5f});
  Simulate();
  EXPECT_EQ(world->OverlapSphere({2.5f, 0.0f, 0.0f}, 1.0f, out), 0);
}

}  // namespace
