/*
 * Checks how a player keeps its list of followers, when it reports the list as changed, and when
 * it counts them all as arrived, then how an enemy's push reaches it. The list tests raise events
 * and set states on the followers' characters directly, so no frames are needed. The push test
 * runs real physics on a platform, once with a hit zone and once without.
 */
#include "game/actors/Enemy.h"
#include "game/actors/Player.h"
#include "tests/game/actors/ActorsFixture.h"

namespace {

class PlayerTest : public ActorsFixture {
 protected:
  PlayerTest() {
    player = MakeNode("Player")->AddComponent<Player>();
    // The target is far from the followers, which start at x = 10, so none touches it by chance
    // and arrival is set by hand.
    target = Target("Target", {50, 0.5f, 0}, {2, 1, 2});
  }

  Follower* MakeFollower(const std::string& name, bool mustReach) {
    // Spaces the characters two units apart, at x = 10, 12, 14 and so on, so that they do not
    // overlap.
    Character* c = MakeCharacter(name, {static_cast<float>(followers.size()) * 2.0f + 10.0f, 0, 0});
    auto* f = c->node().AddComponent<Follower>();
    f->Charac = c;
    f->mustReachTarget = mustReach;
    followers.push_back(f);
    return f;
  }

  Player* player = nullptr;
  FinalTarget* target = nullptr;
  std::vector<Follower*> followers;
};

TEST_F(PlayerTest, AddingTheSameFollowerTwiceNotifiesOnce) {
  int updates = 0;
  player->onFollowersUpdated.Subscribe([&] { ++updates; });
  Follower* f = MakeFollower("F", true);
  player->AddFollower(*f);
  player->AddFollower(*f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(player->Followers().size(), 1u);
  // The player listens to its followers' characters from the moment they are added. This event is
  // the second update, and the death below, which also removes the follower, is the third.
  f->Charac->onReachTarget.Invoke();
  EXPECT_EQ(updates, 2) << "a follower's target state is an update too";
  f->Charac->DieNow(0.0f);
  EXPECT_TRUE(player->Followers().empty()) << "a dead follower leaves the list";
  EXPECT_EQ(updates, 3);
}

TEST_F(PlayerTest, AllFollowersOnTargetLooksOnlyAtThoseThatMustReachIt) {
  EXPECT_TRUE(player->AllFollowersOnTarget(target)) << "no followers";
  Follower* free = MakeFollower("Free", false);
  player->AddFollower(*free);
  EXPECT_TRUE(player->AllFollowersOnTarget(target)) << "only followers that need not reach it";
  Follower* bound = MakeFollower("Bound", true);
  player->AddFollower(*bound);
  EXPECT_FALSE(player->AllFollowersOnTarget(target));
  // Arrival is judged by the target the character stands on, not by its distance. The free
  // follower has none and is passed over.
  bound->Charac->OnTarget = target;
  EXPECT_TRUE(player->AllFollowersOnTarget(target));
}

TEST_F(PlayerTest, EnemiesShoveThePlayerThroughItsHitZoneOnly) {
  Platform("Ground", {0, 0, 0}, {40, 1, 40});
  // The round without a hit zone is the control: the same collision must leave the player nearly
  // in place.
  for (bool withHitZone : {true, false}) {
    // A fallForce of 1000 is far over the enemy's push of 250, so the player is moved without
    // being knocked down.
    Character* c = MakeCharacter("Hero", {0, 0, 0}, [](Character& ch) { ch.fallForce = 1000.0f; }, false);
    c->body->SetMass(50.0f);  // contact alone barely moves it
    auto* p = c->node().AddComponent<Player>();
    p->charac = c;
    c->CanMove = true;
    if (withHitZone) c->node().AddComponent<HitZone>();
    Character* e = MakeCharacter("Enemy", {0, 0, 1.5f});
    e->node().AddComponent<Enemy>()->pushPlayerForce = 250.0f;
    Step(2);
    e->body->SetVelocity({0, 0, -6});  // runs into the player
    float before = c->transform().Position().z;
    bool shoved = false;
    for (int i = 0; i < 30 && !shoved; ++i) {
      Step(1);
      shoved = c->transform().Position().z < before - 0.5f;
    }
    EXPECT_EQ(shoved, withHitZone);
    // Both are removed at once, so the second round starts with an empty platform and its enemy
    // meets only the new player.
    scene->DestroyImmediate(c->node());
    scene->DestroyImmediate(e->node());
    Step(1);
  }
}

}  // namespace
