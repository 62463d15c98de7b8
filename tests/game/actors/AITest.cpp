// Enemy brains stepped by the manager: waking, choosing the player or a follower, planning
// again after a fall, and chasing over the navigation mesh until they reach the player.
#include <vector>

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Behaviour.h"
#include "tests/game/actors/AIFixture.h"

namespace {

// Nothing per enemy is walked by the engine: only the manager steps brains and bodies.
constexpr uint8_t FRAME_HOOKS = HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE;
// These are compile-time checks: giving either class one of the frame hooks stops the build. The
// manager already steps brains and bodies, so a hook of their own would add a second path to the
// same work.
static_assert((HooksOf<AI>() & FRAME_HOOKS) == 0);
static_assert((HooksOf<Character>() & FRAME_HOOKS) == 0);
// Characters hear triggers (targets, zones), not the collisions of a crowd.
static_assert((HooksOf<Character>() & HOOK_COLLISION) == 0);

// A 40 by 40 floor centred on the origin, so x and z run from -20 to 20. The floor has to exist
// before the bake, which only sees colliders made so far.
class AITest : public AIFixture {
 protected:
  AITest() {
    Platform("Ground", {0, 0, 0}, {40, 1, 40});
    BuildNavMesh();
  }
};

// The player stands at the origin and each enemy is placed along x, so `distance` is compared
// directly with the radius of 5: 4 is inside, 6 is outside. The last two cases stay inside the
// radius and take away one other condition each.
TEST_F(AITest, WakesOnlyWhenItsTargetComesNearAndItMayMoveByItself) {
  struct Case {
    const char* name;
    float distance;
    bool canMove;
    bool autoActivate;
    bool wakes;
  };
  const Case cases[] = {
      {"inside the radius", 4.0f, true, true, true},
      {"outside the radius", 6.0f, true, true, false},
      {"unable to move", 4.0f, false, true, false},
      {"no self-waking", 4.0f, true, false, false},
  };
  for (const Case& k : cases) {
    AI* ai = MakeEnemy(k.name, {k.distance, 0, 0}, [&](AI& a) {
      a.activateRadius = 5.0f;
      a.autoActivate = k.autoActivate;
    });
    // This has to follow MakeEnemy, which sets CanMove to true as its last act and would overwrite
    // a value set in the tuning function.
    ai->Charac()->CanMove = k.canMove;
    Step(2);
    EXPECT_EQ(ai->Activated(), k.wakes) << k.name;
    EXPECT_EQ(ai->Charac()->Moving, k.wakes) << k.name << ": a sleeping brain does not steer";
    Destroy(&ai->node());
    // The step lets the destroyed enemy leave before the next case, and before the manager's list
    // is counted at the end.
    Step(1);
  }
  EXPECT_EQ(manager->Ais().size(), 0u) << "destroyed brains leave the manager";
}

// The four enemies stand at x = -8, -3, 2 and 7, and a radius of 100 wakes them all. With a path
// delay of 1000 seconds no timed replanning can happen during the test, so a new path can only
// come from the change of target.
TEST_F(AITest, FirstFollowerMarkedAsTargetTurnsEveryEnemyAtOnce) {
  Follower* follower = MakeFollower("Follower", {0, 0, -8}, true);
  Follower* ignored = MakeFollower("Ignored", {0, 0, 8}, false);
  std::vector<AI*> enemies;
  for (int i = 0; i < 4; ++i) {
    enemies.push_back(MakeEnemy("Enemy" + std::to_string(i), {-8.0f + 5.0f * static_cast<float>(i), 0, 10}, [](AI& a) {
      a.activateRadius = 100.0f;
      a.pathUpdateDelay = 1000.0f;  // only the target change may plan again
    }));
  }
  Step(2);
  for (AI* ai : enemies) ASSERT_EQ(ai->currentTarget.Get(), &player->node());

  player->AddFollower(*ignored);
  Step(1);
  for (AI* ai : enemies) EXPECT_EQ(ai->currentTarget.Get(), &player->node()) << "a follower that is no target";

  player->RemoveFollower(*ignored);
  player->AddFollower(*follower);
  // Taken before the step, so only a path planned during that step can have a later time.
  const float before = Time::time;
  Step(1);
  for (AI* ai : enemies) {
    EXPECT_EQ(ai->currentTarget.Get(), &follower->node());
    EXPECT_GT(ai->lastPathUpdateTime, before) << "the change forces a new path in the same frame";
    EXPECT_LT(Vector3::Distance(ai->agent->Destination(), follower->transform().Position()), 0.5f);
  }
}

// The long path delay again rules out timed replanning, so a plan made after the fall must come
// from getting up.
TEST_F(AITest, FallenEnemyPlansAgainOnItsFirstFrameUp) {
  AI* ai = MakeEnemy("Enemy", {0, 0, 12}, [](AI& a) {
    a.activateRadius = 100.0f;
    a.pathUpdateDelay = 1000.0f;
  });
  ai->Charac()->fallenDuration = 1.0f;
  Step(2);
  ASSERT_TRUE(ai->Activated());
  const float planned = ai->lastPathUpdateTime;

  ai->Charac()->Fall({0, 0, 1});
  int framesUp = 0;
  // The fall lasts 1 second, about 60 frames, and the limit of 120 leaves room to spare. The loop
  // ends on the first frame up, so `framesUp` is 1 if the enemy rose and 0 if it never did.
  for (int i = 0; i < 120 && framesUp == 0; ++i) {
    Step(1);
    if (ai->Charac()->Fallen) {
      EXPECT_FALSE(ai->lastPathUpdateTime > planned) << "no planning while fallen";
    } else {
      ++framesUp;
    }
  }
  ASSERT_EQ(framesUp, 1);
  // Exact equality is intended: the plan must carry the time of this very frame, not of a later
  // one.
  EXPECT_EQ(ai->lastPathUpdateTime, Time::time) << "the first frame up plans";
  EXPECT_TRUE(ai->Charac()->Moving);
}

TEST_F(AITest, DeactivatedEnemyStopsAndSleeps) {
  AI* ai = MakeEnemy("Enemy", {0, 0, 6}, [](AI& a) { a.activateRadius = 100.0f; });
  Step(2);
  ASSERT_TRUE(ai->Activated());
  ai->Deactivate();
  // The player is 6 units away and the radius is 100, so distance would wake the enemy again
  // during these frames. Only the loss of CanMove keeps it asleep.
  Step(30);
  EXPECT_FALSE(ai->Activated()) << "it may not move, so it does not wake again";
  EXPECT_FALSE(ai->Charac()->CanMove);
}

// An enemy has three looks: a simple mesh, a skinned model and an instanced crowd player. The test
// runs the same wake and sleep with instancing off and then on. The player is 20 units away and
// the radius is 5, so the brain changes state only through the direct SetActivated calls.
TEST_F(AITest, LooksFollowTheBrainWithAndWithoutInstancing) {
  for (bool instancing : {false, true}) {
    InstancedAnimationManager::Instance().SetInstancingEnabled(instancing);
    MeshRenderer* simple = nullptr;
    MeshRenderer* skinned = nullptr;
    InstancedAnimationPlayer* inst = nullptr;
    // The looks are added in the tuning function because it runs before the node activates, so the
    // brain finds its references already set.
    AI* ai = MakeEnemy(instancing ? "Instanced" : "Skinned", {0, 0, 20}, [&](AI& a) {
      a.activateRadius = 5.0f;
      simple = a.node().AddComponent<MeshRenderer>();
      skinned = MakeNode("Model", &a.node())->AddComponent<MeshRenderer>();
      inst = MakeNode("Crowd", &a.node())->AddComponent<InstancedAnimationPlayer>();
      a.simpleMesh = simple;
      a.skinnedMesh = skinned;
      a.instanciatedMesh = inst;
    });
    EXPECT_FALSE(inst->Enabled()) << "the instanced look starts hidden";
    EXPECT_FALSE(skinned->Enabled()) << "asleep from creation";
    ai->SetActivated(true);
    EXPECT_EQ(inst->Enabled(), instancing);
    EXPECT_EQ(skinned->Enabled(), !instancing);
    EXPECT_EQ(simple->Enabled(), instancing) << "with instancing the simple look waits a frame";
    Step(1);
    EXPECT_FALSE(simple->Enabled());
    ai->SetActivated(false);
    Step(1);
    EXPECT_TRUE(simple->Enabled());
    Destroy(&ai->node());
  }
  // The instancing switch lives in a shared manager and would otherwise carry over into later
  // tests. The loop uses only non-fatal checks, so a failed one does not skip this line.
  InstancedAnimationManager::Instance().Reset();
}

// The enemy and the follower stand 1.5 units either side of the hero, both within the wave's
// radius of 3, so distance cannot explain a difference between them. The zero radius is there to
// keep the enemy from chasing, and the hero falls along z, which leaves x to show the push.
TEST_F(AITest, GetUpShockWavePushesEnemiesOnly) {
  Character& hero = *player->charac;
  hero.enableFallSafe = true;
  hero.riseShockWaveForce = 8.0f;
  hero.riseShockWaveForceRadius = 3.0f;
  hero.CanMove = true;
  AI* enemy = MakeEnemy("Enemy", {1.5f, 0, 0}, [](AI& a) { a.activateRadius = 0.0f; });
  Follower* bystander = MakeFollower("Bystander", {-1.5f, 0, 0}, true);
  Step(5);
  hero.Fall({0, 0, 1});
  // Runs 0.1 seconds, about 6 frames, past the end of the fall, so the velocities are read shortly
  // after the hero rises.
  Seconds(hero.fallenDuration + 0.1f);
  EXPECT_FALSE(hero.Fallen);
  EXPECT_GT(enemy->Charac()->body->Velocity().x, 0.5f) << "shoved outward";
  EXPECT_NEAR(bystander->Charac->body->Velocity().x, 0.0f, 0.05f) << "a character without a brain is left alone";
}

// Two platforms joined by a narrow bridge off the straight line: the enemy must walk round.
class AIChaseSceneTest : public AIFixture {
 protected:
  // The gap is 4 wide and the bridge 4.2, so it overlaps each platform by 0.1 and the baked
  // surface can join up. The player was set up at the origin by the base fixture, so Setup is run
  // again after the move.
  AIChaseSceneTest() {
    Platform("West", {-7, 0, 0}, {10, 1, 10});    // x in [-12, -2]
    Platform("East", {7, 0, 0}, {10, 1, 10});     // x in [2, 12]
    Platform("Bridge", {0, 0, 4}, {4.2f, 1, 2});  // z in [3, 5]
    BuildNavMesh();
    player->transform().SetPosition({8, 0, 0});
    player->charac->Setup(def);
  }
};

TEST_F(AIChaseSceneTest, AwakeEnemyWalksRoundTheGapAndReachesThePlayer) {
  AI* ai = MakeEnemy("Chaser", {-8, 0, 0}, [](AI& a) { a.activateRadius = 100.0f; });
  bool reached = false;
  float lowest = 0.0f;
  // At 60 frames a second this allows 15 seconds, and it stops early once the enemy is within 1.2
  // units of the player.
  for (int i = 0; i < 60 * 15 && !reached; ++i) {
    Step(1);
    const Vector3 p = ai->transform().Position();
    // The lowest height is kept over the whole walk, since a dip into the gap would not show in
    // the final position.
    lowest = std::min(lowest, p.y);
    reached = Vector3::Distance(p, player->transform().Position()) < 1.2f;
  }
  EXPECT_TRUE(reached) << "ended at x " << ai->transform().Position().x << " z " << ai->transform().Position().z;
  EXPECT_GT(lowest, -0.5f) << "it never dropped into the gap";
  EXPECT_FALSE(ai->Charac()->Dead);
}

// The two platforms without their bridge. An enemy knocked onto the other one can never
// reach the player nor be reached; it must not hold its section for ever.
class AIIslandsTest : public AIFixture {
 protected:
  AIIslandsTest() {
    Platform("West", {-7, 0, 0}, {10, 1, 10});
    Platform("East", {7, 0, 0}, {10, 1, 10});
    BuildNavMesh();
    player->transform().SetPosition({8, 0, 0});
    player->charac->Setup(def);
  }
};

// Both enemies are awake and have no speed, so neither makes progress. Only the one at x = -8 is
// cut off by the gap; the other shares the player's platform and must survive, which shows that
// standing still is not enough to be dropped.
TEST_F(AIIslandsTest, AnEnemyCutOffFromItsTargetDropsOutOfTheLevel) {
  struct Case {
    const char* name;
    Vector3 at;
    bool strands;
  };
  for (const Case c : {Case{"on the other platform", {-8, 0, 0}, true}, Case{"on the player's platform", {4, 0, -3}, false}}) {
    SCOPED_TRACE(c.name);
    AI* ai = MakeEnemy("Enemy", c.at, [](AI& a) { a.activateRadius = 100.0f; });
    ai->Charac()->maxSpeed = 0.0f;  // stays where it is put, reaching no one
    Seconds(AI::STRANDED_DURATION - 1.0f);
    EXPECT_FALSE(ai->Charac()->Dead) << "not before its time";
    // Together with the wait above this ends half a second past STRANDED_DURATION.
    Seconds(1.5f);
    EXPECT_EQ(ai->Charac()->Dead, c.strands);
    Destroy(&ai->node());
  }
}

}  // namespace
