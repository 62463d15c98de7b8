/*
 * Drives single characters through pushes, falls, death, edge probing, movement, finish targets
 * and spawning, and reads the outcome from their flags, their events and their physics bodies.
 * Each test builds its own characters around a shared ground box, sets tuning fields and advances
 * physics steps. Movement takes effect one step late, since a frame decides it and the next step
 * applies it, so tests of a single change run two steps. Pushes are instead read as a pending
 * velocity change before any step.
 */
#include <cmath>

#include "engine/core/Scene.h"
#include "tests/game/actors/ActorsFixture.h"

namespace {

class CharacterTest : public ActorsFixture {
 protected:
  CharacterTest() { Platform("Ground", {0, 0, 0}, {40, 1, 40}); }

  // A character that may move, settled on the ground.
  Character* Walker(Vector3 at = {0, 0, 0}) {
    Character* c = MakeCharacter("Walker", at, [](Character& ch) { ch.maxSpeed = 4.0f; });
    c->CanMove = true;
    Step(5);
    return c;
  }
};

TEST_F(CharacterTest, PushAboveFallForceKnocksOverAndExactlyAtItOnlyMoves) {
  struct Case {
    float force;
    bool falls;
  };
  for (Case k : {Case{10.0f, false}, Case{10.01f, true}, Case{3.0f, false}}) {
    Character* c = MakeCharacter("C", {0, 0, 0});
    c->Push({0.0f, 0.0f, k.force});
    EXPECT_EQ(c->Fallen, k.falls) << k.force;
    // A push is an impulse: the queued change is force over mass, whether or not it also knocks
    // the character over.
    EXPECT_NEAR(c->body->PendingVelocityChange(DT).z, k.force / c->body->Mass(), 1e-4f) << k.force;
    if (k.falls) {
      EXPECT_NEAR(c->transform().Forward().z, 1.0f, 1e-4f) << "faces the push";
    }
    scene->DestroyImmediate(c->node());
  }
}

TEST_F(CharacterTest, FallSafeDropsPushesOnAFallenCharacter) {
  Character* c = MakeCharacter("C", {0, 0, 0}, [](Character& ch) { ch.enableFallSafe = true; });
  c->Fall({1, 0, 0});
  c->Push({0, 0, 50});
  EXPECT_EQ(c->body->PendingVelocityChange(DT), Vector3::Zero());
  // The character is still lying here, so only the flag decides whether a push gets through.
  c->enableFallSafe = false;
  c->Push({0, 0, 5});
  EXPECT_GT(c->body->PendingVelocityChange(DT).z, 0.0f);
}

TEST_F(CharacterTest, DieDestroyDelayAddsUpAndNeverDestroysAtMinusOne) {
  Character* keep = MakeCharacter("Keep", {0, 0, 0});
  Character* later = MakeCharacter("Later", {3, 0, 0});
  // A Ref turns false once its node is destroyed, so the later checks need no raw pointer to a
  // character that may be gone.
  Ref<Node> keepNode = &keep->node();
  Ref<Node> laterNode = &later->node();
  int deaths = 0;
  keep->onDie.Subscribe([&] { ++deaths; });
  keep->DieNow(0.0f);
  keep->DieNow(0.0f);
  later->DieNow(3.0f);  // -1 + 3: two seconds
  EXPECT_EQ(deaths, 1) << "onDie fires once per life";
  Seconds(1.9f);
  EXPECT_TRUE(laterNode);
  Seconds(0.2f);
  EXPECT_FALSE(laterNode);
  Seconds(5.0f);
  EXPECT_TRUE(keepNode);
}

TEST_F(CharacterTest, BelowDeathYDiesEvenWhileFrozenButNotAsAWinner) {
  Character* frozen = MakeCharacter("Frozen", {0, -6, 0}, [](Character&) {}, true);
  Character* winner = MakeCharacter("Winner", {5, -6, 0});
  Character* safe = MakeCharacter("Safe", {10, -6, 0}, [](Character& ch) { ch.canDieFromFall = false; });
  winner->SetWinner();
  int deaths = 0;
  frozen->onDie.Subscribe([&] { ++deaths; });
  ASSERT_FALSE(frozen->CanMove);
  // Three frames below the death height, yet onDie must fire once: staying down there does not
  // kill again.
  Step(3);
  EXPECT_TRUE(frozen->Dead);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(winner->Dead);
  EXPECT_FALSE(safe->Dead);
}

TEST_F(CharacterTest, EdgeProbesAreCountRoundedUp) {
  struct Case {
    float count;
    int probes;
  };
  for (Case k : {Case{2.5f, 3}, Case{0.0f, 0}, Case{1.0f, 1}}) {
    // The origin is far from the ground's edge, so no probe misses and the full count is cast. A
    // miss ends the scan early, as the next test shows.
    Character* c = Walker();
    c->preventFall = true;
    c->preventFallForwardDist = 1.0f;
    c->preventFallForwardCount = k.count;
    Step(1);
    EXPECT_EQ(c->LastProbeCount(), k.probes) << k.count;
    EXPECT_FALSE(c->PreventFallDecelerate()) << "ground everywhere ahead";
    scene->DestroyImmediate(c->node());
  }
}

TEST_F(CharacterTest, ProbePastTheEdgeFindsNoGround) {
  // Facing +x, 1 unit from the ground's edge at x = 20: the second probe finds nothing.
  Character* c = Walker({19.0f, 0.0f, 0.0f});
  c->preventFall = true;
  // The distance is the spacing between probes, not the total reach: they land at x = 19.6, on the
  // ground, and 20.2, past it. The third is then not cast, so the count is 2.
  c->preventFallForwardDist = 0.6f;
  c->preventFallForwardCount = 3.0f;
  c->transform().SetForward({1, 0, 0});
  c->StartMoving();
  Step(1);
  EXPECT_TRUE(c->PreventFallDecelerate());
  EXPECT_EQ(c->LastProbeCount(), 2);
}

TEST_F(CharacterTest, EdgeBrakeScalesTheHorizontalVelocityOverAStep) {
  // Above nothing, so every probe misses; movement is kept negligible by maxAccel.
  Character* c = MakeCharacter("C", {0, 30, 0}, [](Character& ch) {
    ch.maxAccel = 1e-6f;
    ch.preventFall = true;
    ch.preventFallForwardCount = 1.0f;
    ch.preventFallDrag = 6.0f;
  });
  c->body->SetUseGravity(false);
  c->CanMove = true;
  c->StartMoving();
  c->body->SetVelocity({2, 0, -1});
  Step(2);
  // The brake acts once in the two steps. With DT at 1/60, k is 0.9, so (2, -1) becomes (1.8,
  // -0.9); both axes shrink alike and the direction of travel stays.
  float k = 1.0f - 6.0f * DT;
  EXPECT_NEAR(c->body->Velocity().x, 2.0f * k, 1e-3f);
  EXPECT_NEAR(c->body->Velocity().z, -1.0f * k, 1e-3f);
}

TEST_F(CharacterTest, MovementReachesTheWantedVelocityDespiteDrag) {
  Character* c = MakeCharacter("C", {0, 5, 0}, [](Character& ch) {
    ch.maxSpeed = 4.0f;
    ch.moveDrag = 3.0f;
  });
  c->body->SetUseGravity(false);  // no ground friction either
  c->CanMove = true;
  c->StartMoving();
  c->Move({0.6f, 0.8f});
  c->SpeedRatio = 0.5f;
  Step(2);
  Vector3 v = c->body->Velocity();
  // The wanted speed is maxSpeed times SpeedRatio, 4 * 0.5 = 2, along a move of length 1, giving
  // (1.2, 1.6). A drag of 3 takes about 5% in a step, so an uncompensated push would end near 1.14
  // and fail.
  EXPECT_NEAR(v.x, 0.6f * 2.0f, 1e-3f);
  EXPECT_NEAR(v.z, 0.8f * 2.0f, 1e-3f);
}

TEST_F(CharacterTest, MaxAccelLimitsTheChangePerStep) {
  Character* c = MakeCharacter("C", {0, 5, 0}, [](Character& ch) { ch.maxAccel = 0.1f; });
  c->body->SetUseGravity(false);
  c->CanMove = true;
  c->StartMoving();
  c->Move({1, 0});
  Step(2);  // the first frame decides, the step of the second acts
  // The limit is a velocity change per physics step, not per second: one acting step gives 0.1,
  // not 0.1 / 60.
  EXPECT_NEAR(c->body->Velocity().x, 0.1f, 1e-3f);
}

TEST_F(CharacterTest, ZeroMovementWhileMovingKeepsTheHeading) {
  Character* c = Walker();
  c->transform().SetForward({1, 0, 0});
  c->StartMoving();
  c->Move({0, 0});
  Step(10);
  EXPECT_NEAR(c->transform().Forward().x, 1.0f, 1e-4f);
  c->Move({0, 1});
  c->maxRotation = 90.0f;
  // The turn from +x to +z needs the full second. The first frame only decides, which may leave it
  // a step of 1.5 degrees short; the tolerance of 0.01 allows about 8.
  Step(60);  // one second: 90 degrees
  EXPECT_NEAR(c->transform().Forward().z, 1.0f, 1e-2f);
}

// A step turns a character toward its move by at most maxRotation, the shorter way, and
// keeps it upright: in each quarter, across the back, for small and whole steps.
TEST_F(CharacterTest, TurnsTowardItsMoveAsTheQuaternionTurnDoes) {
  struct Case {
    float fromDegrees;
    Vector2 move;
    float maxRotation;  // degrees per second; a step turns DT of it
  };
  // At 720 degrees per second a step turns 12 degrees. From 170 toward (-0.1, -1), a heading of
  // about -174, the shorter way crosses 180; from -179 toward (0.3, -1), about 163, it crosses
  // back. At 30000 a step could turn 500 degrees but must stop on a goal about 1 degree away.
  const Case cases[] = {
      {0.0f, {1.0f, 0.0f}, 720.0f},    {0.0f, {-1.0f, 0.0f}, 720.0f},  {170.0f, {-0.1f, -1.0f}, 720.0f},
      {-90.0f, {0.05f, -1.0f}, 90.0f}, {45.0f, {0.7f, 0.71f}, 720.0f}, {10.0f, {0.2f, 1.0f}, 30000.0f},
      {-179.0f, {0.3f, -1.0f}, 720.0f}, {120.0f, {0.8f, 0.1f}, 60.0f},
  };
  for (const Case& k : cases) {
    Character* c = Walker();
    c->maxRotation = k.maxRotation;
    const Quaternion start = Quaternion::Euler(0.0f, k.fromDegrees, 0.0f);
    c->transform().SetRotation(start);
    c->StartMoving();
    c->Move(k.move);
    Step(2);  // the first frame decides, the step of the second turns once
    const Quaternion goal = Quaternion::LookRotation({k.move.x, 0.0f, k.move.y}, Vector3::Up());
    const Quaternion expected = Quaternion::RotateTowards(start, goal, k.maxRotation * DT);
    // A quaternion and its negative are the same rotation, so the sign of the dot product does not
    // matter.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(c->transform().Rotation(), expected)), 1.0f, 1e-6f)
        << "from " << k.fromDegrees << " toward (" << k.move.x << ", " << k.move.y << ")";
    // Compared exactly: the turn must stay a pure yaw, without even a rounding error that could
    // build up into a tilt.
    EXPECT_EQ(c->transform().Rotation().x, 0.0f);
    EXPECT_EQ(c->transform().Rotation().z, 0.0f);
  }
}

TEST_F(CharacterTest, FallLastsFallenDurationAndRisesInItsSecondHalf) {
  Character* c = Walker();
  c->fallenDuration = 2.0f;
  c->riseDefaultDuration = 0.5f;
  c->Awake();  // the derived timings are read at creation
  c->Fall({0, 0, 1});
  Seconds(1.9f);
  EXPECT_TRUE(c->Fallen);
  Seconds(0.2f);
  EXPECT_FALSE(c->Fallen);
}

TEST_F(CharacterTest, FallIsIgnoredWhenDeadAndRespawnRevives) {
  Character* c = Walker();
  c->DieNow(0.0f);
  c->Fall({0, 0, 1});
  EXPECT_FALSE(c->Fallen);
  // Given after death, so that the zero velocity below can only come from Respawn.
  c->body->SetVelocity({3, 0, 0});
  c->Respawn();
  EXPECT_FALSE(c->Dead);
  EXPECT_EQ(c->body->Velocity(), Vector3::Zero());
}

TEST_F(CharacterTest, SecondFinishTargetReplacesTheFirstAndLeavingEitherClears) {
  // Along x, A spans -1 to 1 and B spans 0.5 to 2.5, so they overlap between 0.5 and 1. The
  // positions -0.5, 0.8 and 2.0 below are chosen from these ranges.
  FinalTarget* a = Target("A", {0, 0.5f, 0}, {2, 1, 2});
  FinalTarget* b = Target("B", {1.5f, 0.5f, 0}, {2, 1, 2});
  Character* c = Walker({-3, 0, 0});
  int reached = 0, left = 0;
  c->onReachTarget.Subscribe([&] { ++reached; });
  c->onLeaveTarget.Subscribe([&] { ++left; });
  c->transform().SetPosition({-0.5f, 0, 0});  // inside A only
  Step(2);
  EXPECT_EQ(c->OnTarget.Get(), a);
  EXPECT_EQ(reached, 1);
  c->transform().SetPosition({0.8f, 0, 0});  // inside both
  Step(2);
  EXPECT_EQ(c->OnTarget.Get(), b);
  EXPECT_EQ(reached, 2);
  c->transform().SetPosition({2.0f, 0, 0});  // leaves A, still inside B
  Step(2);
  EXPECT_EQ(c->OnTarget.Get(), nullptr) << "leaving any target clears";
  EXPECT_EQ(left, 1);
}

TEST_F(CharacterTest, HiddenFinishTargetIsNotReached) {
  FinalTarget* t = Target("T", {0, 0.5f, 0}, {2, 1, 2});
  Character* c = Walker({-5, 0, 0});
  t->node().SetActive(false);
  c->transform().SetPosition({0, 0, 0});
  Step(2);
  EXPECT_EQ(c->OnTarget.Get(), nullptr);
}

TEST_F(CharacterTest, SpawnRisesOutOfTheGroundInHalfASecond) {
  Character* c = MakeCharacter("C", {2, 0, 3});
  c->Spawn();
  EXPECT_TRUE(c->Spawning);
  EXPECT_NEAR(c->transform().Position().y, -2.0f, 1e-4f) << "placed at the start in the first frame";
  EXPECT_TRUE(c->body->IsKinematic());
  EXPECT_NEAR(c->transform().Forward().z, -1.0f, 1e-4f);
  // The rise covers 2 units in 30 steps, so 15 steps bring it halfway, to -1. The body is
  // kinematic meanwhile, so the ground it passes through cannot push it out; the 16 steps after
  // that go one past the end, when the body is handed back to the simulation.
  Step(15);
  EXPECT_NEAR(c->transform().Position().y, -1.0f, 0.1f);
  Step(16);
  EXPECT_FALSE(c->Spawning);
  EXPECT_FALSE(c->body->IsKinematic());
  EXPECT_EQ(c->body->GetCollisionDetectionMode(), CollisionDetectionMode::CONTINUOUS_DYNAMIC);
}

}  // namespace
