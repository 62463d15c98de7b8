#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = SceneFixture;

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  Node* p = MakeNode("P");
  p->transform.SetLocalPosition({1, 0, 0});
  p->transform.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  p->transform.SetLocalScale({2, 2, 2});
  Node* c = MakeNode("C", p);
  c->transform.SetLocalPosition({0, 0, 1});
  // Turning 90 degrees about y takes forward (z) to right (x).
  ExpectNear(c->transform.Position(), {3, 0, 0});
  ExpectNear(c->transform.Forward(), {1, 0, 0});
  c->transform.SetPosition({1, 0, 0});
  ExpectNear(c->transform.LocalPosition(), {0, 0, 0});
}

// Under a parent at the identity the world matrix is the local one, to the bit (zeros
// included) as the full product gives it; a parent that moves away composes again.
TEST_F(TransformTest, ChildOfAnIdentityParentMatchesTheFullProductExactly) {
  Node* p = MakeNode("P");
  Node* c = MakeNode("C", p);
  c->transform.SetLocalPosition({-0.0f, -2, 3});
  c->transform.SetLocalRotation(Quaternion::Euler(0, -90, 30));
  auto expectProduct = [&] {
    const Matrix4x4 full = p->transform.LocalToWorldMatrix() *
                           Matrix4x4::TRS(c->transform.LocalPosition(), c->transform.LocalRotation(), Vector3::One());
    const Matrix4x4& world = c->transform.LocalToWorldMatrix();
    EXPECT_EQ(std::memcmp(world.Data(), full.Data(), sizeof(float) * 16), 0);
  };
  expectProduct();
  p->transform.SetLocalPosition({5, 0, 0});
  expectProduct();
  ExpectNear(c->transform.Position(), {5, -2, 3});
  p->transform.SetLocalPosition({0, 0, 0});
  expectProduct();
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocal) {
  Node* p = MakeNode("P");
  p->transform.SetLocalPosition({5, 0, 0});
  Node* a = MakeNode("A");
  a->transform.SetLocalPosition({1, 2, 3});
  a->SetParent(p, true);
  ExpectNear(a->transform.Position(), {1, 2, 3});
  ExpectNear(a->transform.LocalPosition(), {-4, 2, 3});
  Node* b = MakeNode("B");
  b->transform.SetLocalPosition({1, 2, 3});
  b->SetParent(p, false);
  ExpectNear(b->transform.Position(), {6, 2, 3});
}

TEST_F(TransformTest, NegativeScaleMirrorsAndSurvivesReparenting) {
  Node* mirror = MakeNode("Mirror");
  mirror->transform.SetLocalScale({-1, 1, 1});
  Node* c = MakeNode("C", mirror);
  c->transform.SetLocalPosition({2, 0, 1});
  ExpectNear(c->transform.Position(), {-2, 0, 1});
  // Moving it out keeping its world placement keeps the mirror in its own scale.
  c->SetParent(nullptr, true);
  ExpectNear(c->transform.Position(), {-2, 0, 1});
  ExpectNear(c->transform.LocalScale(), {-1, 1, 1});
}

TEST_F(TransformTest, ZeroQuaternionIsIdentityAndEulerRoundTrips) {
  Node* n = MakeNode("N");
  n->transform.SetLocalRotation(Quaternion{0, 0, 0, 0});
  ExpectNear(n->transform.Forward(), {0, 0, 1});
  n->transform.SetLocalEulerAngles({30, 45, 60});
  ExpectNear(n->transform.LocalEulerAngles(), {30, 45, 60}, 1e-2f);
}

// Reading the position of a moved node under the root takes no matrix rebuild, and answers
// exactly what the matrix would, its zeros' signs included; the rotation alone likewise.
TEST_F(TransformTest, PositionAndRotationReadWithoutTheMatrixMatchIt) {
  Node* n = MakeNode("N");
  Node* child = MakeNode("Child", n);
  child->transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
  const Vector3 positions[] = {{-0.0f, 2.5f, -0.0f}, {1e-30f, -3.0f, 7.25f}, {0.1f, 0.2f, 0.3f}};
  for (const Vector3& p : positions) {
    n->transform.SetLocalPositionAndRotation(p, Quaternion::Euler(0.0f, 37.0f, 0.0f));
    const Vector3 read = n->transform.Position();
    const Quaternion turn = n->transform.Rotation();
    const Vector3 childRead = child->transform.Position();
    const Matrix4x4& m = n->transform.LocalToWorldMatrix();
    const Vector3 fromMatrix{m.m[3][0], m.m[3][1], m.m[3][2]};
    EXPECT_EQ(std::memcmp(&read, &fromMatrix, sizeof read), 0) << p.x << " " << p.y << " " << p.z;
    n->transform.MarkDirty();
    EXPECT_EQ(n->transform.Rotation(), turn);
    ExpectNear(childRead, fromMatrix + turn * Vector3{0.0f, 1.0f, 0.0f});
  }
}

// A move leaves the world rotations below it as they were, read without recomputing; a turn
// after the move still reaches every child.
TEST_F(TransformTest, AMoveKeepsRotationsBelowAndATurnAfterItReachesThem) {
  Node* p = MakeNode("P");
  p->transform.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Node* c = MakeNode("C", p);
  Node* g = MakeNode("G", c);
  c->transform.SetLocalPosition({0, 0, 1});
  const Quaternion before = g->transform.Rotation();
  p->transform.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(g->transform.Rotation(), before);
  ExpectNear(c->transform.Position(), {4, 0, 0});
  p->transform.SetLocalRotation(Quaternion::Identity());
  ExpectNear(g->transform.Forward(), {0, 0, 1});
  ExpectNear(c->transform.Position(), {3, 0, 1});
  c->transform.SetLocalScale({2, 2, 2});
  p->transform.SetLocalRotation(Quaternion::Euler(0, -90, 0));
  ExpectNear(g->transform.Forward(), {-1, 0, 0});
}

}  // namespace
