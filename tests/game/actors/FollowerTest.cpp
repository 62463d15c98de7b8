/*
 * Follows a follower through its life: waiting, rescue by a player's touch, protection, following
 * with a slowdown, teleporting when it lags, staying at the last finish target, and conversion.
 * Except for the touch test, the tests call StartFollow directly and need no contact to begin. The
 * navigation meshes are built before any follower exists, since following plans over them. Tests
 * that loop over cases deactivate each pair at the end, so that it cannot disturb the next.
 */
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/game/actors/FollowersFixture.h"

namespace {

class FollowerTest : public FollowersFixture {};

TEST_F(FollowerTest, TheTouchRescuesAWaitingFollowerOnceAndProtectionEndsOnTime) {
  BuildNav();
  Follower* f = MakeFollower("F", {0, 0, 0});
  RigidBody* body = f->Charac->body.Get();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(f->Charac->CanMove);
  EXPECT_EQ(LayerOf(*f), 12) << "waiting on the protected layer";
  EXPECT_NEAR(f->transform().Forward().z, -1.0f, 1e-4f) << "faces world -z";
  int started = 0;
  f->onStartFollow.Subscribe([&] { ++started; });

  Player* p = MakePlayer({5, 0, 0});
  Step(10);
  EXPECT_EQ(started, 0) << "nobody touched it";
  Walk(*p, {-1, 0});
  // The player has about 4 units to go to the activation sphere at 4 units a second, so two
  // seconds of frames leave room to spare.
  for (int i = 0; i < 120 && started == 0; ++i) Step();
  ASSERT_EQ(started, 1);
  const float rescuedAt = Time::time;
  ASSERT_EQ(p->Followers().size(), 1u);
  EXPECT_EQ(p->Followers()[0].Get(), f);
  EXPECT_EQ(f->following.Get(), p);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_FALSE(f->activationCollider->Enabled());
  EXPECT_NEAR(f->unprotectTime, rescuedAt + 0.5f, 1e-4f);

  // Walk through it again and back: no second rescue.
  Walk(*p, {1, 0});
  // Protection lasts 0.5 s from the rescue: after 0.3 s the layer must still be the protected one,
  // and after 0.6 s more it must have changed. An unprotectTime of -1 then means that no
  // protection is running.
  Seconds(0.3f);
  EXPECT_EQ(LayerOf(*f), 12) << "still protected";
  Walk(*p, {-1, 0});
  Seconds(0.6f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(LayerOf(*f), 11) << "protection over";
  EXPECT_FLOAT_EQ(f->unprotectTime, -1.0f);
}

TEST_F(FollowerTest, ItFollowsThePlayerOverTheMeshAndStopsAtItsDistance) {
  BuildNav();
  Player* p = MakePlayer({0, 0, 0});
  Follower* f = MakeFollower("F", {-2, 0, 0});
  f->StartFollow(p);
  Walk(*p, {0, 1});
  Seconds(2.0f);
  Halt(*p);
  const Vector3 end = p->transform().Position();
  ASSERT_GT(end.z, 6.0f);
  // The speed is 4 * (d - 1) / 3, so the gap beyond 1 unit decays by a factor of e^(-4/3) each
  // second. Four seconds leave about half a percent of it, which is why the follower nears its
  // distance without stopping abruptly.
  Seconds(4.0f);
  const float d = Vector3::Distance(f->transform().Position(), p->transform().Position());
  EXPECT_GT(f->transform().Position().z, 4.0f) << "it came along";
  EXPECT_GE(d, 0.9f) << "it keeps its distance";
  EXPECT_LT(d, 1.6f) << "and slows down to a stop near it";
  EXPECT_LT(FlatSpeed(*f->Charac), 0.05f);
}

// With slowdownDist 4 and minFollowDist 1 the speed scales by (d - k) / (4 - k), k being 0
// while the player stands on a finish target.
TEST_F(FollowerTest, SlowsDownCloseToItsTarget) {
  struct Case {
    float distance;
    bool playerOnTarget;
    float speedRatio;
  };
  // Without a target, 2.5 gives (2.5 - 1) / 3 = 0.5, and 6 would give 1.67 but is capped at 1. On
  // a target, 2 gives 2 / 4 and 3 gives 3 / 4.
  const std::vector<Case> cases = {{2.5f, false, 0.5f}, {6.0f, false, 1.0f}, {2.0f, true, 0.5f}, {3.0f, true, 0.75f}};
  BuildNav();
  FinalTarget* target = Target("Target", {-30, 0.5f, 0}, {1, 1, 1});
  int i = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "d " << k.distance << (k.playerOnTarget ? " on target" : ""));
    // Each case gets its own row, 6 units from the last, from z = -10 to 8, all within the level.
    const float z = -10.0f + 6.0f * static_cast<float>(i++);
    Player* p = MakePlayer({5, 0, z});
    // Set directly: the target lies outside the level, so no contact would set or clear it during
    // the test.
    if (k.playerOnTarget) p->charac->OnTarget = target;
    Follower* f = MakeFollower("F", {5 - k.distance, 0, z});
    f->StartFollow(p);
    Step(2);  // plans, then decides
    EXPECT_NEAR(f->Charac->movement.Magnitude(), k.speedRatio, 0.02f);
    Step();  // the next physics step acts on it
    EXPECT_NEAR(FlatSpeed(*f->Charac), k.speedRatio * f->Charac->maxSpeed, 0.1f);
    p->node().SetActive(false);
    f->node().SetActive(false);
  }
}

TEST_F(FollowerTest, CloserThanItsDistanceItOnlyTurnsToFaceThePlayer) {
  BuildNav();
  Player* p = MakePlayer({0, 0, 0});
  Follower* f = MakeFollower("F", {0.8f, 0, 0});
  f->StartFollow(p);
  Seconds(1.0f);
  // Moving stays on while the movement is next to nothing, so it turns on the spot and the gap of
  // 0.8 stays as it is.
  EXPECT_TRUE(f->Charac->Moving);
  EXPECT_LT(f->Charac->movement.Magnitude(), 1e-3f);
  EXPECT_LT(Flat(f->transform().Position(), {0.8f, 0, 0}), 0.05f);
  EXPECT_NEAR(f->transform().Forward().x, -1.0f, 0.05f) << "faces the player";
}

// Beyond maxFollowTeleportDistance it reappears teleportBehindTargetDist behind the target,
// on the mesh; with no mesh within 5 units of that spot it stays and only re-plans.
TEST_F(FollowerTest, LaggingTooFarItReappearsBehindItsTarget) {
  struct Case {
    Vector3 player;  // facing +x
    float behind;
    Vector3 expected;  // where the follower ends up
  };
  // Both distances exceed the limit of 12: about 19 in the first case and 14 in the second. The
  // first spot is 5 - 2 = 3 on x; the second is -13 - 10 = -23, too far from the mesh, so the
  // follower stays at its start.
  const std::vector<Case> cases = {
      {{5, 0, 0}, 2.0f, {3, 0, 0}},
      // Near the level's edge: the spot behind is 8 units off it.
      {{-13, 0, 8}, 10.0f, {-13, 0, -6}},
  };
  BuildNav();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "player at x " << k.player.x);
    Player* p = MakePlayer(k.player);
    p->transform().SetForward({1, 0, 0});
    Follower* f = MakeFollower("F", {-13, 0, -6}, [&](Follower& fo) { fo.teleportBehindTargetDist = k.behind; });
    f->StartFollow(p);
    Step();
    EXPECT_LT(Flat(f->transform().Position(), k.expected), 0.15f);
    EXPECT_LT(FlatSpeed(*f->Charac), 1e-3f);
    ASSERT_TRUE(f->agent);
    EXPECT_TRUE(f->agent->HasPath()) << "re-planned toward the player";
    p->node().SetActive(false);
    f->node().SetActive(false);
  }
}

TEST_F(FollowerTest, OnTheLastFinishTargetItStaysWhileThePlayerWalksOn) {
  BuildNav();
  // Its node on the ground, its volume above.
  Node* last = MakeNode("Last");
  auto* box = last->AddComponent<BoxCollider>();
  box->SetSize({3, 1, 3});
  box->SetCenter({0, 0.5f, 0});
  box->SetTrigger(true);
  last->AddComponent<FinalTarget>()->last = true;
  for (bool mustReach : {true, false}) {
    SCOPED_TRACE(mustReach ? "must reach it" : "need not reach it");
    Player* p = MakePlayer({0, 0, 0});
    Follower* f = MakeFollower("F", {-1.0f, 0, 0}, [&](Follower& fo) { fo.mustReachTarget = mustReach; });
    f->StartFollow(p);
    Step(3);
    ASSERT_TRUE(f->Charac->OnTarget);
    Walk(*p, {1, 0});
    // At 4 units a second the player ends about 6 units away, well outside the box, which reaches
    // 1.5 from its node. A follower free to come along stops about 1 unit short of the player,
    // hence the bound of 3 below.
    Seconds(1.5f);
    Halt(*p);
    Seconds(2.0f);
    const float fromTarget = Flat(f->transform().Position(), {0, 0, 0});
    if (mustReach) {
      EXPECT_LT(fromTarget, 1.05f) << "it walks to the target's node and stays";
      EXPECT_TRUE(f->Charac->OnTarget);
    } else {
      EXPECT_GT(fromTarget, 3.0f) << "it follows the player off the target";
    }
    p->node().SetActive(false);
    f->node().SetActive(false);
  }
}

TEST_F(FollowerTest, ConversionKillsItOnceAndTheListDropsIt) {
  BuildNav();
  Player* p = MakePlayer({0, 0, 0});
  Follower* f = MakeFollower("F", {-2, 0, 0});
  f->StartFollow(p);
  int converted = 0;
  int died = 0;
  f->onConvert.Subscribe([&] {
    ++converted;
    EXPECT_TRUE(f->Charac->Dead) << "dead before the level controller hears of it";
  });
  f->Charac->onDie.Subscribe([&] { ++died; });
  f->Convert();
  f->Convert();
  EXPECT_EQ(converted, 1);
  EXPECT_EQ(died, 1);
  // Checked before any step: the list must drop the follower during Convert itself, not in a later
  // frame.
  EXPECT_TRUE(p->Followers().empty());
  Step(5);

  Follower* fallen = MakeFollower("Fallen", {4, 0, 0});
  fallen->onConvert.Subscribe([&] { ++converted; });
  // Killed before Convert, so onConvert must stay silent; the shared counter would otherwise reach
  // 2.
  fallen->Charac->DieNow(0.0f);
  fallen->Convert();
  EXPECT_EQ(converted, 1) << "a dead follower converts into nothing";
  // Placed 1 unit from the dead follower, at the rim of its activation sphere, where a waiting one
  // would be touched and rescued.
  Player* late = MakePlayer({4, 0, 1});
  Step(3);
  EXPECT_FALSE(fallen->following) << "nor is it rescued";
  EXPECT_TRUE(late->Followers().empty());
}

}  // namespace
