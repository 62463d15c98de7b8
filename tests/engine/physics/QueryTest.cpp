/*
 * Checks the world's overlap and ray queries against geometry whose distances can be worked out by
 * hand. The caller supplies the result buffer as a span, and the query returns how many entries it
 * filled. Colliders can be found as soon as they are added, but a layer changed after that counts
 * only from the next step, so some tests simulate once before they ask.
 */
#include <array>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

class QueryTest : public PhysicsFixture {
 protected:
  // The layer is set before the collider is added, so the collider joins with it and the tests can
  // query without a step.
  SphereCollider* StaticSphere(const std::string& name, Vector3 at, int layer, bool trigger = false) {
    Node* n = MakeNode(name);
    n->transform.SetPosition(at);
    n->SetLayer(layer);
    auto* s = n->AddComponent<SphereCollider>();
    s->SetTrigger(trigger);
    return s;
  }
  // Larger than the highest count expected with it, 9, so those counts are limited by mask and
  // distance and not by capacity.
  std::array<Collider*, 16> buffer{};
};

TEST_F(QueryTest, SphereOverlapHonoursMaskTriggersAndBufferCapacity) {
  for (int i = 0; i < 5; ++i) StaticSphere("A" + std::to_string(i), {static_cast<float>(i), 0.0f, 0.0f}, 8);
  for (int i = 0; i < 3; ++i) StaticSphere("B" + std::to_string(i), {0.0f, static_cast<float>(i), 1.0f}, 9);
  StaticSphere("TriggerA", {0.0f, 0.0f, -1.0f}, 8, true);
  StaticSphere("FarA", {30.0f, 0.0f, 0.0f}, 8);

  // Five solid spheres at x = 0 to 4 plus the trigger make 6; FarA at x = 30 is out of reach.
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, buffer, LayerMask::Bit(8)), 6);
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, buffer, LayerMask::Bit(9)), 3);
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, buffer, LayerMask::Bit(8) | LayerMask::Bit(9)), 9);
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, buffer, LayerMask::Bit(8), QueryTriggerInteraction::IGNORE), 5);
  // Changes the world's default for queries that do not say how to treat triggers; an explicit
  // COLLIDE still finds the trigger, as the second check below shows.
  world->SetQueriesHitTriggers(false);
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, buffer, LayerMask::Bit(8)), 5);
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, buffer, LayerMask::Bit(8), QueryTriggerInteraction::COLLIDE), 6);

  // Never more than the buffer holds; the rest of the buffer is left alone.
  std::array<Collider*, 3> small{};
  Collider* sentinel = buffer[0];
  std::span<Collider*> two(small.data(), 2);
  // The span covers two of the three slots, so a write past its end would show in small[2].
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, two, LayerMask::ALL), 2);
  EXPECT_EQ(small[2], nullptr);
  EXPECT_EQ(world->OverlapSphere({}, 6.0f, std::span<Collider*>(), LayerMask::ALL), 0);
  (void)sentinel;
}

TEST_F(QueryTest, OverlapsTestTheExactShapeNotItsBounds) {
  // A box turned 45 degrees: its bounds reach a point its faces do not.
  Node* n = MakeNode("Diamond");
  // The half size of 1 puts the turned corners at 1.41 along x and z, so the bounds contain (1, 0,
  // 1) although the nearest face is 0.41 away. A radius of 0.3 misses it and 0.5 reaches it.
  n->transform.SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
  n->AddComponent<BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
  const Vector3 nearCorner{1.0f, 0.0f, 1.0f};  // inside the bounds, 0.41 from the faces
  EXPECT_EQ(world->OverlapSphere(nearCorner, 0.3f, buffer), 0);
  EXPECT_EQ(world->OverlapSphere(nearCorner, 0.5f, buffer), 1);
  // A capsule lying along z past the box's corner (at x = 1.41), then one reaching it.
  EXPECT_EQ(world->OverlapCapsule({1.7f, 0.0f, -3.0f}, {1.7f, 0.0f, 3.0f}, 0.2f, buffer), 0);
  // The gap from the capsule's axis to the corner is 1.7 - 1.41 = 0.29, which lies between the two
  // radii.
  EXPECT_EQ(world->OverlapCapsule({1.7f, 0.0f, -3.0f}, {1.7f, 0.0f, 3.0f}, 0.35f, buffer), 1);

  Node* c = MakeNode("Pillar");
  c->transform.SetPosition({10.0f, 0.0f, 0.0f});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);
  cap->SetHeight(4.0f);  // spheres at y = -1.5 and 1.5
  // The pillar's top is at y = 2, so this sphere's centre is 0.4 above it and a radius of 0.3
  // falls short; from 2.2 the gap is 0.2 and it touches.
  EXPECT_EQ(world->OverlapSphere({10.0f, 2.4f, 0.0f}, 0.3f, buffer), 0);
  EXPECT_EQ(world->OverlapSphere({10.0f, 2.2f, 0.0f}, 0.3f, buffer), 1);
  // The pillar's side is at x = 10.5: a gap of 0.3 is beyond the radius of 0.25, and the 0.2 of
  // the next line is within it.
  EXPECT_EQ(world->OverlapCapsule({10.8f, -5.0f, 0.0f}, {10.8f, 5.0f, 0.0f}, 0.25f, buffer), 0);
  EXPECT_EQ(world->OverlapCapsule({10.7f, -5.0f, 0.0f}, {10.7f, 5.0f, 0.0f}, 0.25f, buffer), 1);
}

TEST_F(QueryTest, OverlapFindsMeshTrianglesAndBodyParts) {
  Node* floor = MakeNode("Floor");
  // Two triangles share the diagonal from corner 0 to corner 2. The spheres below sit right over
  // that edge, so both triangles are touched, yet one collider must give one answer.
  floor->AddComponent<MeshCollider>()->SetMesh(
      {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}}, {0, 2, 1, 0, 3, 2});
  EXPECT_EQ(world->OverlapSphere({1.0f, 0.4f, 1.0f}, 0.5f, buffer), 1);
  EXPECT_EQ(world->OverlapSphere({1.0f, 0.6f, 1.0f}, 0.5f, buffer), 0);

  // Two colliders of one body are two answers.
  RigidBody* body = SphereBody("Body", {0.0f, 10.0f, 0.0f});
  // The arm has no RigidBody of its own; it is a child node whose collider belongs to the parent's
  // body.
  Node* arm = MakeNode("Arm", &body->node());
  arm->transform.SetLocalPosition({1.0f, 0.0f, 0.0f});
  arm->AddComponent<SphereCollider>()->SetRadius(0.25f);
  // The query spans x = 0.2 to 0.8. The body's sphere ends at 0.5 and the arm's begins at 0.75, so
  // it meets both.
  ASSERT_EQ(world->OverlapSphere({0.5f, 10.0f, 0.0f}, 0.3f, buffer), 2);
  EXPECT_EQ(world->OverlapSphere({1.4f, 10.0f, 0.0f}, 0.2f, buffer), 1);
  EXPECT_EQ(buffer[0]->node().Name(), "Arm");
}

TEST_F(QueryTest, RayCastsAnswerTheNearestFirst) {
  for (int i = 0; i < 3; ++i) {
    // The centres are at x = 2, 5 and 8 with a half size of 0.5, so the near faces are at 1.5, 4.5
    // and 7.5.
    BoxCollider* box = StaticBox("Box" + std::to_string(i), {2.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f},
                                 {1.0f, 1.0f, 1.0f});
    box->node().SetLayer(8 + i);
  }
  Simulate();  // layers changed after the colliders joined count from the next step
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({}, {1.0f, 0.0f, 0.0f}, hit, 100.0f));
  EXPECT_EQ(hit.collider->node().Name(), "Box0");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  // The mask skips the nearest.
  ASSERT_TRUE(world->Raycast({}, {1.0f, 0.0f, 0.0f}, hit, 100.0f, LayerMask::Bit(9) | LayerMask::Bit(10)));
  EXPECT_EQ(hit.collider->node().Name(), "Box1");
  // Out of reach, or pointing away.
  EXPECT_FALSE(world->Raycast({}, {1.0f, 0.0f, 0.0f}, hit, 1.4f));
  EXPECT_FALSE(world->Raycast({}, {-1.0f, 0.0f, 0.0f}, hit, 100.0f));

  std::array<RaycastHit, 2> hits{};
  // Three boxes lie on the ray but there is room for two, so the nearest two must be kept, in
  // order of distance.
  ASSERT_EQ(world->RaycastAll({}, {1.0f, 0.0f, 0.0f}, hits, 100.0f), 2);
  EXPECT_EQ(hits[0].collider->node().Name(), "Box0");
  EXPECT_EQ(hits[1].collider->node().Name(), "Box1");
  std::array<RaycastHit, 8> all{};
  EXPECT_EQ(world->RaycastAll({}, {1.0f, 0.0f, 0.0f}, all, 100.0f), 3);
  EXPECT_NEAR(all[2].distance, 7.5f, 1e-3f);
}

TEST_F(QueryTest, DownwardRayFindsTheGroundUnderABody) {
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  RigidBody* body = SphereBody("Ball", {0.0f, 3.0f, 0.0f});
  body->node().SetLayer(8);
  Simulate();
  RaycastHit hit;
  // The ray starts at the centre of the ball, which is on layer 8; the mask of layer 0 leaves only
  // the ground, whose top is at y = 0.
  ASSERT_TRUE(world->Raycast({0.0f, 3.0f, 0.0f}, Vector3::Down(), hit, 10.0f, LayerMask::Bit(0)));
  EXPECT_EQ(hit.collider->node().Name(), "Ground");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // Without a mask the ball, with its top at 3.5, comes before the ground, and the hit names its
  // body as well.
  ASSERT_TRUE(world->Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
  EXPECT_EQ(hit.rigidbody, body);
}

}  // namespace
