#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Lines = std::vector<std::string>;

class ContactTest : public PhysicsFixture {
 protected:
  // A 2 m trigger cube at the origin and a ball parked outside it.
  void SetUpTrigger() {
    zone = StaticBox("Zone", {}, {2.0f, 2.0f, 2.0f}, true);
    ball = SphereBody("Ball", {-5.0f, 0.0f, 0.0f});
    Record(zone->node());
    Record(ball->node());
  }
  void MoveBall(float x) { ball->transform().SetPosition({x, 0.0f, 0.0f}); }

  BoxCollider* zone = nullptr;
  RigidBody* ball = nullptr;
};

TEST_F(ContactTest, TriggerEnterStayExitAcrossSteps) {
  SetUpTrigger();
  Simulate();
  EXPECT_TRUE(lines.empty());
  MoveBall(0.0f);
  Simulate();
  EXPECT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
  lines.clear();
  Simulate(2);
  EXPECT_EQ(lines, (Lines{"Zone stay Ball", "Ball stay Zone", "Zone stay Ball", "Ball stay Zone"}));
  lines.clear();
  MoveBall(5.0f);
  Simulate();
  EXPECT_EQ(lines, (Lines{"Zone exit Ball", "Ball exit Zone"}));
  lines.clear();
  Simulate();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(world->TrackedPairCount(), 0);
}

TEST_F(ContactTest, TriggerFollowsAMovingBodyAcrossTheVolume) {
  SetUpTrigger();
  ball->SetVelocity({50.0f, 0.0f, 0.0f});  // 1 m per step: in at x = -1 .. 1, out from 2
  Lines enters;
  for (int i = 0; i < 10; ++i) {
    Simulate();
    for (const auto& l : lines) enters.push_back(std::to_string(i) + " " + l);
    lines.clear();
  }
  // The ball reaches x = -1.5 after step 3 (touching at -1.5 + 0.5 = -1); pairs are found at the
  // start of the following step's collision pass.
  ASSERT_FALSE(enters.empty());
  EXPECT_NE(enters.front().find("Zone enter Ball"), std::string::npos);
  EXPECT_NE(enters.back().find("Ball exit Zone"), std::string::npos);
}

// However the collider leaves (disabled, node deactivated, destroyed), its pairs end without an
// exit callback and nothing is left behind.
TEST_F(ContactTest, ColliderLeavingWhileInsideEndsItsPairsSilently) {
  enum How { DISABLE, DEACTIVATE, DESTROY };
  for (How how : {DISABLE, DEACTIVATE, DESTROY}) {
    SCOPED_TRACE(static_cast<int>(how));
    SetUpTrigger();
    MoveBall(0.0f);
    Simulate(2);
    ASSERT_EQ(world->TrackedPairCount(), 1);
    lines.clear();
    auto* ballCollider = ball->node().GetComponent<SphereCollider>();
    if (how == DISABLE) ballCollider->SetEnabled(false);
    if (how == DEACTIVATE) ball->node().SetActive(false);
    if (how == DESTROY) scene->DestroyImmediate(ball->node());
    EXPECT_EQ(world->TrackedPairCount(), 0);
    Simulate(2);
    EXPECT_EQ(lines, Lines{});
    if (how == DISABLE) {
      ballCollider->SetEnabled(true);
      Simulate();
      EXPECT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
    }
    if (how != DESTROY) scene->DestroyImmediate(ball->node());
    scene->DestroyImmediate(zone->node());
    lines.clear();
    EXPECT_EQ(world->ColliderCount(), 0);
    EXPECT_EQ(world->BodyCount(), 0);
  }
}

// A callback that switches off the other collider: the pair's later callbacks are dropped.
class DisableOther final : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(ContactTest, CallbacksMayDisableCollidersDuringTheDispatch) {
  SetUpTrigger();
  zone->node().AddComponent<DisableOther>();
  MoveBall(0.0f);
  Simulate();
  // The zone heard the enter first and switched the ball's collider off: the ball hears nothing.
  EXPECT_EQ(lines, (Lines{"Zone enter Ball"}));
  Simulate();
  EXPECT_EQ(world->TrackedPairCount(), 0);
}

// Enough pairs that the tracker sorts them by collider record, with the zones' records on
// both sides of the balls': every pair enters once, stays, and leaves on its own.
TEST_F(ContactTest, ACrowdInTwoTriggersEntersOnceStaysAndLeavesPairByPair) {
  constexpr int BALLS = 40;
  std::vector<RigidBody*> balls;
  for (int i = 0; i < BALLS; ++i) {
    if (i % (BALLS / 2) == 0) Record(StaticBox(i == 0 ? "ZoneA" : "ZoneB", {}, {20.0f, 2.0f, 20.0f}, true)->node());
    const Vector3 at{static_cast<float>(i % 8) * 2.0f - 7.0f, 0.0f, static_cast<float>(i / 8) * 2.0f - 4.0f};
    balls.push_back(SphereBody("Ball" + std::to_string(i), at, 0.4f));
    Record(balls.back()->node());
  }
  auto count = [this](const char* what) {
    return std::count_if(lines.begin(), lines.end(),
                         [what](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  Simulate();
  EXPECT_EQ(count(" enter "), 4 * BALLS);
  EXPECT_EQ(lines.size(), 4u * BALLS);
  lines.clear();
  Simulate(2);
  EXPECT_EQ(count(" stay "), 2 * 4 * BALLS);
  EXPECT_EQ(lines.size(), 2u * 4u * BALLS);
  lines.clear();
  for (int i = 1; i < BALLS; i += 2) {
    balls[static_cast<std::size_t>(i)]->transform().SetPosition({0.0f, 50.0f + static_cast<float>(i), 0.0f});
  }
  Simulate();
  EXPECT_EQ(count(" exit "), 2 * BALLS);
  EXPECT_EQ(count(" stay "), 2 * BALLS);
  for (const std::string& l : lines) {
    const int ball = std::stoi(l.substr(l.find("Ball") + 4));
    EXPECT_EQ(l.find(" exit ") != std::string::npos, ball % 2 == 1) << l;
  }
  EXPECT_EQ(world->TrackedPairCount(), 2 * BALLS / 2);
}

TEST_F(ContactTest, KinematicBodyMovedIntoAStaticTriggerIsReported) {
  SetUpTrigger();
  ball->SetKinematic(true);
  ball->MovePosition({0.0f, 0.0f, 0.0f});
  Simulate();
  EXPECT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
  EXPECT_EQ(ball->transform().Position(), Vector3{});
}

TEST_F(ContactTest, StaticCollidersNeverReportToEachOther) {
  BoxCollider* zone = StaticBox("Zone", {}, {2.0f, 2.0f, 2.0f}, true);
  StaticBox("Wall", {}, {1.0f, 1.0f, 1.0f});
  Record(zone->node());
  Simulate(2);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ContactTest, CollisionNormalPointsFromTheOtherColliderTowardTheReceiver) {
  world->SetGravity({0.0f, -10.0f, 0.0f});
  BoxCollider* ground = StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  RigidBody* ball = SphereBody("Ball", {0.0f, 0.6f, 0.0f});
  ContactRecorder* ballRec = Record(ball->node());
  ContactRecorder* groundRec = Record(ground->node());
  Simulate(30);
  ASSERT_EQ(ballRec->collisions.size(), 1u);
  ASSERT_EQ(groundRec->collisions.size(), 1u);
  const Collision& c = ballRec->collisions[0];
  EXPECT_EQ(c.collider, ground);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.thisCollider, ball->node().GetComponent<SphereCollider>());
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_LT(c.relativeVelocity.y, 0.1f);  // the ground comes up at the falling ball
  EXPECT_GT(c.relativeVelocity.y, -10.0f);
  const Collision& g = groundRec->collisions[0];
  EXPECT_EQ(g.rigidbody, ball);
  EXPECT_NEAR(g.GetContact(0).normal.y, -1.0f, 1e-3f);
  // Resting on the ground: no second enter, the ball stays up.
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
}

// A crowd's pairs with the floor and each other are not tracked while no behaviour of either
// side has a collision hook; one that gains a listener while touching hears it begin.
TEST_F(ContactTest, CollisionPairsAreTrackedOnlyForListeners) {
  world->SetGravity({0.0f, -10.0f, 0.0f});
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  RigidBody* ball = SphereBody("Ball", {0.0f, 0.5f, 0.0f});
  SphereBody("Other", {3.0f, 0.5f, 0.0f});
  Simulate(5);
  EXPECT_EQ(world->TrackedPairCount(), 0);
  Record(ball->node());
  Simulate(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Ball collide Ground"}));
  EXPECT_EQ(world->TrackedPairCount(), 1);
}

TEST_F(ContactTest, IgnoredPairsAndLayersLetBodiesPassThrough) {
  world->SetGravity({0.0f, -10.0f, 0.0f});
  struct Case {
    const char* name;
    bool ignorePair;
    bool ignoreLayers;
    bool fallsThrough;
  };
  const Case cases[] = {{"colliding", false, false, false}, {"pair", true, false, true}, {"layers", false, true, true}};
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* ground = StaticBox("Ground", {x, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    const std::string name = std::string("Ball-") + c.name;
    RigidBody* ball = SphereBody(name, {x, 0.6f, 0.0f});
    ball->node().SetLayer(8);
    x += 10.0f;
    Record(ball->node());
    auto* ballCollider = ball->node().GetComponent<SphereCollider>();
    if (c.ignorePair) world->IgnoreCollision(*ballCollider, *ground);
    EXPECT_EQ(world->GetIgnoreCollision(*ground, *ballCollider), c.ignorePair);
    world->IgnoreLayerCollision(0, 8, c.ignoreLayers);
    EXPECT_EQ(world->GetIgnoreLayerCollision(8, 0), c.ignoreLayers);
    lines.clear();
    Simulate(50);
    EXPECT_EQ(ball->transform().Position().y < -1.0f, c.fallsThrough);
    // The balls of earlier cases may hear about the matrix change; only this one's lines count.
    const bool heard = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(name, 0) == 0; });
    EXPECT_NE(heard, c.fallsThrough);
    world->IgnoreLayerCollision(0, 8, false);
  }
}

TEST_F(ContactTest, ALayerChangedWhileRestingTakesEffectAtTheNextStep) {
  world->SetGravity({0.0f, -10.0f, 0.0f});
  world->IgnoreLayerCollision(0, 8, true);
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
  RigidBody* ball = SphereBody("Ball", {0.0f, 0.5f, 0.0f});
  Simulate(30);
  EXPECT_GT(ball->transform().Position().y, 0.4f);  // resting on the ground
  ball->node().SetLayer(8);
  Simulate(30);
  EXPECT_LT(ball->transform().Position().y, -1.0f);  // the ground no longer holds it
}

TEST_F(ContactTest, IgnoringAPairThatAlreadyTouchesEndsIt) {
  world->SetGravity({0.0f, -10.0f, 0.0f});
  BoxCollider* ground = StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
  RigidBody* ball = SphereBody("Ball", {0.0f, 0.5f, 0.0f});
  Record(ball->node());
  Simulate(5);
  EXPECT_EQ(lines, (Lines{"Ball collide Ground"}));
  world->IgnoreCollision(*ball->node().GetComponent<SphereCollider>(), *ground);
  Simulate(40);
  EXPECT_LT(ball->transform().Position().y, -1.0f);
  EXPECT_EQ(lines, (Lines{"Ball collide Ground", "Ball uncollide Ground"}));
}

TEST_F(ContactTest, CollidersOnChildNodesMoveWithTheBodyAndReportToBoth) {
  SetUpTrigger();
  Node* arm = MakeNode("Arm", &ball->node());
  arm->transform.SetLocalPosition({0.0f, 0.0f, 3.0f});
  arm->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  Record(*arm);
  ball->SetVelocity({1.0f, 0.0f, 0.0f});
  Simulate(10);
  EXPECT_NEAR(arm->transform.Position().x, -5.0f + 10.0f * DT, 1e-4f);
  // Only the arm reaches into the zone.
  ball->transform().SetPosition({0.0f, 0.0f, -3.0f});
  ball->SetVelocity({});
  lines.clear();
  Simulate();
  EXPECT_EQ(lines, (Lines{"Zone enter Arm", "Arm enter Zone", "Ball enter Zone"}));
}

TEST_F(ContactTest, AChildColliderOnALayerThatIgnoresTheTriggersTouchesNothingThere) {
  SetUpTrigger();
  Node* arm = MakeNode("Arm", &ball->node());
  arm->SetLayer(6);
  arm->transform.SetLocalPosition({0.0f, 0.0f, 3.0f});
  arm->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  Record(*arm);
  world->IgnoreLayerCollision(6, 0);
  Simulate();
  ball->transform().SetPosition({0.0f, 0.0f, -3.0f});  // only the arm reaches into the zone
  Simulate(3);
  EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
  ball->transform().SetPosition({0.0f, 0.0f, 0.0f});  // the ball's own collider comes in
  Simulate();
  EXPECT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
}

}  // namespace
