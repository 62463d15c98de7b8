#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RigidBodyTest : public PhysicsFixture {};

struct PushCase {
  ForceMode mode;
  float mass;
  float expectedDvx;  // for a push of (10, 0, 0) over one step of DT
};

TEST_F(RigidBodyTest, EachPushKindChangesVelocityByItsRule) {
  const PushCase cases[] = {
      {ForceMode::FORCE, 1.0f, 10.0f * DT},        {ForceMode::FORCE, 4.0f, 10.0f * DT / 4.0f},
      {ForceMode::ACCELERATION, 1.0f, 10.0f * DT}, {ForceMode::ACCELERATION, 4.0f, 10.0f * DT},
      {ForceMode::IMPULSE, 1.0f, 10.0f},           {ForceMode::IMPULSE, 4.0f, 2.5f},
      {ForceMode::VELOCITY_CHANGE, 1.0f, 10.0f},   {ForceMode::VELOCITY_CHANGE, 4.0f, 10.0f},
  };
  float z = 0.0f;
  for (const PushCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
    RigidBody* body = SphereBody("Ball", {0.0f, 0.0f, z += 10.0f}, 0.5f, c.mass);
    body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    EXPECT_NEAR(body->PendingVelocityChange(DT).x, c.expectedDvx, 1e-6f);
    Simulate();
    ExpectNear(body->Velocity(), {c.expectedDvx, 0.0f, 0.0f}, 1e-5f);
    // The node follows the body: one step at the new velocity.
    EXPECT_NEAR(body->transform().Position().x, c.expectedDvx * DT, 1e-5f);
    // Pushes last one step only.
    Simulate();
    EXPECT_NEAR(body->Velocity().x, c.expectedDvx, 1e-5f);
  }
}

TEST_F(RigidBodyTest, DragScalesVelocityBeforeThePushesOfTheStep) {
  RigidBody* body = SphereBody("Ball", {});
  body->SetDrag(5.0f);
  body->SetVelocity({10.0f, 0.0f, 0.0f});
  Simulate();
  EXPECT_NEAR(body->Velocity().x, 10.0f * (1.0f - 5.0f * DT), 1e-4f);

  // A movement step that aims at a wanted velocity reaches it exactly.
  const float wanted = 4.0f;
  const float kept = body->Velocity().x * (1.0f - 5.0f * DT);
  body->AddForce({wanted - kept, 0.0f, 0.0f}, ForceMode::VELOCITY_CHANGE);
  Simulate();
  EXPECT_NEAR(body->Velocity().x, wanted, 1e-5f);

  // Drag times dt above 1 stops the body instead of reversing it; the push still lands.
  body->SetDrag(100.0f);
  body->AddForce({0.0f, 0.0f, 50.0f}, ForceMode::ACCELERATION);
  Simulate();
  ExpectNear(body->Velocity(), {0.0f, 0.0f, 50.0f * DT}, 1e-5f);
}

TEST_F(RigidBodyTest, KinematicBodyIgnoresPushesAndGravity) {
  world->SetGravity({0.0f, -9.81f, 0.0f});
  RigidBody* body = SphereBody("Platform", {1.0f, 2.0f, 3.0f});
  body->SetKinematic(true);
  for (ForceMode m : {ForceMode::FORCE, ForceMode::ACCELERATION, ForceMode::IMPULSE, ForceMode::VELOCITY_CHANGE})
    body->AddForce({5.0f, 5.0f, 5.0f}, m);
  body->SetVelocity({3.0f, 0.0f, 0.0f});
  Simulate(5);
  ExpectNear(body->Velocity(), {});
  ExpectNear(body->transform().Position(), {1.0f, 2.0f, 3.0f});

  // Moved by MovePosition it travels there in the next step.
  body->MovePosition({2.0f, 2.0f, 3.0f});
  Simulate();
  ExpectNear(body->transform().Position(), {2.0f, 2.0f, 3.0f});
}

TEST_F(RigidBodyTest, GravitySwitchPerBody) {
  world->SetGravity({0.0f, -10.0f, 0.0f});
  RigidBody* falling = SphereBody("Falling", {0.0f, 0.0f, 0.0f});
  RigidBody* floating = SphereBody("Floating", {5.0f, 0.0f, 0.0f});
  floating->SetUseGravity(false);
  Simulate();
  EXPECT_NEAR(falling->Velocity().y, -10.0f * DT, 1e-5f);
  EXPECT_NEAR(floating->Velocity().y, 0.0f, 1e-6f);

  falling->SetUseGravity(false);
  floating->SetUseGravity(true);
  Simulate();
  EXPECT_NEAR(falling->Velocity().y, -10.0f * DT, 1e-5f);  // keeps what it had
  EXPECT_NEAR(floating->Velocity().y, -10.0f * DT, 1e-5f);
}

TEST_F(RigidBodyTest, FrictionDecidesWhetherABodyDrivenIntoAWallHangsOnIt) {
  // A body steered into the side of a block, as a character keeps running at its target
  // after stepping off an edge: with the default friction the contact holds it up against
  // gravity, without friction it slides down the wall; friction can change on a live body.
  world->SetGravity({0.0f, -9.81f, 0.0f});
  StaticBox("Wall", {1.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 10.0f});
  RigidBody* gripping = SphereBody("Gripping", {0.0f, 0.0f, -2.0f}, 0.45f);
  RigidBody* sliding = SphereBody("Sliding", {0.0f, 0.0f, 2.0f}, 0.45f);
  sliding->SetFriction(0.0f);
  EXPECT_EQ(gripping->Friction(), 0.5f);
  for (RigidBody* b : {gripping, sliding}) b->SetMaxAngularVelocity(0.0f);
  auto drive = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      for (RigidBody* b : {gripping, sliding}) b->AddForce({40.0f, 0.0f, 0.0f}, ForceMode::ACCELERATION);
      Simulate();
    }
  };
  drive(50);
  EXPECT_GT(gripping->Position().y, -0.5f);
  EXPECT_LT(sliding->Position().y, -3.0f);

  const float held = gripping->Position().y;
  gripping->SetFriction(0.0f);
  drive(50);
  EXPECT_LT(gripping->Position().y, held - 3.0f);
}

TEST_F(RigidBodyTest, MaxAngularVelocityZeroNeverSpinsAndOthersClamp) {
  RigidBody* locked = SphereBody("Locked", {});
  locked->SetMaxAngularVelocity(0.0f);
  locked->SetAngularVelocity({0.0f, 5.0f, 0.0f});
  Simulate(3);
  ExpectNear(locked->AngularVelocity(), {});
  EXPECT_EQ(locked->transform().Rotation(), Quaternion::Identity());

  RigidBody* capped = SphereBody("Capped", {5.0f, 0.0f, 0.0f});
  capped->SetAngularDrag(0.0f);
  capped->SetMaxAngularVelocity(2.0f);
  capped->SetAngularVelocity({0.0f, 5.0f, 0.0f});
  Simulate();
  EXPECT_NEAR(capped->AngularVelocity().Magnitude(), 2.0f, 1e-4f);
}

TEST_F(RigidBodyTest, CentreOfMassOffsetKeepsTheNodeWhereTheBodyPutsIt) {
  RigidBody* body = SphereBody("Ball", {0.0f, 1.0f, 0.0f});
  body->SetCenterOfMass({0.0f, 0.5f, 0.0f});
  ExpectNear(body->WorldCenterOfMass(), {0.0f, 1.5f, 0.0f});
  body->AddForce({0.0f, 0.0f, 1.0f}, ForceMode::VELOCITY_CHANGE);
  Simulate(10);
  ExpectNear(body->transform().Position(), {0.0f, 1.0f, 10.0f * DT}, 1e-4f);
  EXPECT_EQ(body->transform().Rotation(), Quaternion::Identity());
}

// A character's body: centre of mass at its feet, capsule above them, never turning. It rests
// on the ground, turns by hand and is found by queries where its capsule is, and lets rotation
// back on without a jump.
TEST_F(RigidBodyTest, NonTurningBodyWithAnOffsetColliderStandsWhereItsColliderIs) {
  world->SetGravity({0.0f, -9.81f, 0.0f});
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  Node* n = MakeNode("Walker");
  n->transform.SetPosition({0.0f, 0.5f, 0.0f});
  auto* body = n->AddComponent<RigidBody>();
  auto* capsule = n->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.2f);
  capsule->SetCenter({0.0f, 0.6f, 0.0f});
  body->SetCenterOfMass(Vector3::Zero());
  body->SetMaxAngularVelocity(0.0f);
  Simulate(100);
  EXPECT_NEAR(n->transform.Position().y, 0.0f, 0.05f) << "its feet on the ground";

  body->MoveRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Simulate(10);
  EXPECT_NEAR(n->transform.Position().x, 0.0f, 0.01f);
  EXPECT_NEAR(n->transform.Position().y, 0.0f, 0.05f) << "turning about its feet keeps it standing";
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_NEAR(hit.point.y, 1.2f, 0.02f) << "the capsule's top";

  const Vector3 before = n->transform.Position();
  body->SetMaxAngularVelocity(7.0f);
  body->SetVelocity(Vector3::Zero());
  Simulate(1);
  ExpectNear(n->transform.Position(), before, 0.01f);
}

// Capsules and spheres that never turn: their node keeps its turn exactly, and a tilt of the
// capsule's axis is where the capsule lies, both at rest and for queries.
TEST_F(RigidBodyTest, RoundNonTurningBodiesKeepTheirTurnAndLieAsTilted) {
  struct Case {
    const char* name;
    Vector3 euler;
    bool capsule;
    float restHeight;  // of the node, which sits at the shape's centre
  };
  const Case cases[] = {
      {"standing capsule turned", {0.0f, 45.0f, 0.0f}, true, 0.6f},
      {"capsule lying", {0.0f, 0.0f, 90.0f}, true, 0.3f},
      {"capsule lying, turned", {0.0f, 30.0f, 90.0f}, true, 0.3f},
      {"sphere turned every way", {10.0f, 20.0f, 30.0f}, false, 0.3f},
  };
  world->SetGravity({0.0f, -9.81f, 0.0f});
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
  float x = -12.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = MakeNode(c.name);
    n->transform.SetPositionAndRotation({x, 1.0f, 0.0f}, Quaternion::Euler(c.euler));
    const Quaternion turn = n->transform.Rotation();
    auto* body = n->AddComponent<RigidBody>();
    body->SetMaxAngularVelocity(0.0f);
    if (c.capsule) {
      auto* capsule = n->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.2f);
    } else {
      n->AddComponent<SphereCollider>()->SetRadius(0.3f);
    }
    Simulate(60);
    EXPECT_NEAR(n->transform.Position().y, c.restHeight, 0.03f);
    EXPECT_EQ(n->transform.Rotation(), turn);
    // Down onto the shape's axis, near one end of it.
    const Vector3 nearEnd = n->transform.Position() + turn * Vector3{0.0f, c.capsule ? 0.45f : 0.0f, 0.0f};
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(nearEnd + Vector3{0.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(&hit.collider->node(), n);
    x += 8.0f;
  }
}

// A standing capsule that never turns, turned about its axis from code (a character facing
// where it walks): Bullet sees nothing move, so a sleeping body sleeps on where it was; a
// tilt is a real move and wakes it.
TEST_F(RigidBodyTest, TurningARoundBodyAboutItsAxisLeavesItAsleep) {
  world->SetGravity({0.0f, -9.81f, 0.0f});
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
  Node* n = MakeNode("Standing");
  n->transform.SetPosition({0.0f, 0.0f, 0.0f});
  auto* body = n->AddComponent<RigidBody>();
  body->SetMaxAngularVelocity(0.0f);
  auto* capsule = n->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.2f);
  capsule->SetCenter({0.0f, 0.6f, 0.0f});
  Simulate(5);
  body->Sleep();
  const Vector3 at = n->transform.Position();
  for (int i = 1; i <= 10; ++i) {
    body->MoveRotation(Quaternion::Euler(0.0f, 20.0f * static_cast<float>(i), 0.0f));
    Simulate(1);
    ASSERT_TRUE(body->IsSleeping()) << "turn " << i;
  }
  EXPECT_EQ(n->transform.Position(), at);
  EXPECT_EQ(n->transform.Rotation(), Quaternion::Euler(0.0f, 200.0f, 0.0f).Normalized());
  body->MoveRotation(Quaternion::Euler(30.0f, 200.0f, 0.0f));
  Simulate(1);
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidBodyTest, ExplosionFallsOffLinearlyToZeroAtTheRadius) {
  struct Case {
    float distance;
    float expectedSpeed;
  };
  const float force = 8.0f, radius = 4.0f;
  const Case cases[] = {{0.001f, force * (1.0f - 0.001f / radius)}, {2.0f, 4.0f}, {4.0f, 0.0f}, {6.0f, 0.0f}};
  float z = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const Vector3 center{0.0f, 0.0f, z += 20.0f};
    RigidBody* body = SphereBody("Target", center + Vector3{c.distance, 0.0f, 0.0f}, 0.5f, 4.0f);
    body->AddExplosionForce(force, center, radius, 0.0f, ForceMode::VELOCITY_CHANGE);
    Simulate();
    ExpectNear(body->Velocity(), {c.expectedSpeed, 0.0f, 0.0f}, 1e-4f);
  }
  // Exactly at the centre there is no direction to push along.
  RigidBody* atCentre = SphereBody("Centre", {0.0f, 50.0f, 0.0f});
  atCentre->AddExplosionForce(force, {0.0f, 50.0f, 0.0f}, radius, 0.0f, ForceMode::VELOCITY_CHANGE);
  Simulate();
  ExpectNear(atCentre->Velocity(), {});
}

TEST_F(RigidBodyTest, ContinuousModesStopAFastBodyThatDiscreteLetsThrough) {
  const CollisionDetectionMode modes[] = {CollisionDetectionMode::DISCRETE, CollisionDetectionMode::CONTINUOUS,
                                          CollisionDetectionMode::CONTINUOUS_DYNAMIC,
                                          CollisionDetectionMode::CONTINUOUS_SPECULATIVE};
  float z = 0.0f;
  for (CollisionDetectionMode mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    StaticBox("Wall", {5.0f, 0.0f, z}, {0.1f, 4.0f, 4.0f});
    RigidBody* bullet = SphereBody("Shot", {0.0f, 0.0f, z}, 0.1f);
    z += 10.0f;
    bullet->SetCollisionDetectionMode(mode);
    bullet->SetVelocity({400.0f, 0.0f, 0.0f});  // 8 m per step
    Simulate(3);
    const bool tunnelled = bullet->transform().Position().x > 5.0f;
    EXPECT_EQ(tunnelled, mode == CollisionDetectionMode::DISCRETE);
  }
}

TEST_F(RigidBodyTest, MovingTheNodeFromCodeTeleportsTheBody) {
  RigidBody* body = SphereBody("Ball", {});
  body->SetVelocity({1.0f, 0.0f, 0.0f});
  Simulate();
  body->transform().SetPosition({10.0f, 0.0f, 0.0f});
  Simulate();
  ExpectNear(body->transform().Position(), {10.0f + DT, 0.0f, 0.0f}, 1e-5f);
  ExpectNear(body->Velocity(), {1.0f, 0.0f, 0.0f});
}

TEST_F(RigidBodyTest, VelocitySurvivesDisableAndEnable) {
  RigidBody* body = SphereBody("Ball", {});
  body->SetVelocity({2.0f, 0.0f, 0.0f});
  body->node().SetActive(false);
  EXPECT_EQ(world->BodyCount(), 0);
  ExpectNear(body->Velocity(), {2.0f, 0.0f, 0.0f});
  body->node().SetActive(true);
  EXPECT_EQ(world->BodyCount(), 1);
  ExpectNear(body->Velocity(), {2.0f, 0.0f, 0.0f});
}

TEST_F(RigidBodyTest, ManualSimulationAdvancesOnlyWhenAsked) {
  RigidBody* body = SphereBody("Ball", {});
  body->SetVelocity({1.0f, 0.0f, 0.0f});
  world->SetAutoSimulation(false);
  loop->ConfigureFixedStep(DT, 8);
  Step(10, DT);
  EXPECT_EQ(world->StepCount(), 0);
  EXPECT_NEAR(body->transform().Position().x, 0.0f, 1e-6f);
  // Two sub-steps of half a step cover the same ground as one.
  world->Simulate(DT * 0.5f);
  world->Simulate(DT * 0.5f);
  EXPECT_NEAR(body->transform().Position().x, DT, 1e-5f);
  world->SetAutoSimulation(true);
  Step(5, DT);
  EXPECT_EQ(world->StepCount(), 2 + 5);
}

// A world made and destroyed while this one lives (a thumbnail's stage, say) hands the
// current role back: bodies enabled afterwards still join and move.
TEST_F(RigidBodyTest, OlderWorldIsCurrentAgainAfterANewerOneDies) {
  {
    Scene stage;
    PhysicsWorld stageWorld(stage);
    EXPECT_EQ(PhysicsWorld::Current(), &stageWorld);
  }
  EXPECT_EQ(PhysicsWorld::Current(), world.get());
  RigidBody* body = SphereBody("Late", {0, 0, 0});
  body->SetVelocity({1, 0, 0});
  Step(1, DT);
  EXPECT_GT(body->transform().Position().x, 0.0f);
}

}  // namespace
