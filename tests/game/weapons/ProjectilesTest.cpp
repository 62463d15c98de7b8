// Projectiles (early hits, shields, launchers, bounces), explosions (fall-off, layers, crowds), the
// shock wave and the tornado (catch, carry, throw), and their validation errors.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/SphereCollider.h"
#include "game/toolkit/PooledObject.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileBounce.h"
#include "game/weapons/ProjectileLauncher.h"
#include "game/weapons/ProjectilePush.h"
#include "game/weapons/ProjectileShield.h"
#include "game/weapons/ShockWaveAttack.h"
#include "game/weapons/Tornado.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

// Exercises projectiles and the behaviours hung on them, mostly by building small objects in code
// and advancing time with Step or Seconds. A projectile reports through onHit and onDisable, so
// tests subscribe before the contact or launch they want to see; bounce, push and tornado
// components are tied to it through their projectile field. Explosions are fired by direct call or
// through a shock wave, and their pushes are read as pending velocity before physics uses them up.
class ProjectilesTest : public WeaponsFixture {
 protected:
  ProjectilesTest() { Platform("Ground", {0, 0, 0}, {80, 1, 80}); }

  // A trigger-sphere projectile at `at`, standing still unless launched.
  Projectile* MakeProjectile(Vector3 at, float radius = 0.3f) {
    Node* n = MakeNode("Projectile");
    // Inactive while it is put together, so the projectile first wakes with its collider and
    // durations in place.
    n->SetActive(false);
    n->transform.SetPosition(at);
    auto* sphere = n->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetTrigger(true);
    auto* p = n->AddComponent<Projectile>();
    p->collider = sphere;
    p->speed = 0.0f;
    p->disableDuration = 1.0f;
    n->SetActive(true);
    return p;
  }

  Explosion* MakeExplosion(Vector3 at, float radius, float force) {
    Node* n = MakeNode("Explosion");
    n->transform.SetPosition(at);
    auto* e = n->AddComponent<Explosion>();
    e->explosionRadius = radius;
    e->explosionForce = force;
    return e;
  }

  // A still tornado at the origin with a wide trigger; catches last `catchFor` seconds.
  Tornado* MakeTornado(float catchFor, float radius = 3.0f) {
    Projectile* p = MakeProjectile({0, 0.6f, 0}, radius);
    auto* t = p->node().AddComponent<Tornado>();
    t->projectile = p;
    // Equal minimum and maximum leave a single value in each range, so lift, spin and release
    // times can be predicted.
    t->catchDurationMin = t->catchDurationMax = catchFor;
    t->moveUpSpeedMin = t->moveUpSpeedMax = 1.0f;
    t->rotationSpeedMin = t->rotationSpeedMax = 90.0f;
    t->ejectionSpeed = 6.0f;
    t->Awake();  // subscribed after its projectile was set
    return t;
  }

  static Vector3 Pushed(Character& c) { return c.body->PendingVelocityChange(DT); }
};

// The contact starts within the first 0.1 s, before minLaunchDuration of 0.2 s. It is remembered
// in shouldHit and delivered by 0.3 s, with a null collider. Subscribers to onHit must therefore
// accept null.
TEST_F(ProjectilesTest, AnEarlyContactIsReportedOnceWithoutItsColliderWhenTheMinimumTimeHasPassed) {
  Projectile* p = MakeProjectile({0, 0.6f, 0});
  p->minLaunchDuration = 0.2f;
  std::vector<Collider*> hits;
  p->onHit.Subscribe([&](Collider* c) { hits.push_back(c); });
  // Speed is 0, so the launch starts the clock but leaves the projectile where the enemy is about
  // to appear.
  p->Launch({0, 0, 1});
  MakeEnemy("Touching", {0, 0, 0});
  Seconds(0.1f);
  EXPECT_TRUE(hits.empty()) << "too early";
  EXPECT_TRUE(p->shouldHit);
  Seconds(0.2f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], nullptr);
  Seconds(0.3f);
  EXPECT_EQ(hits.size(), 1u) << "delivered once";
}

TEST_F(ProjectilesTest, AShieldDisablesTheProjectileUnlessItIgnoresContacts) {
  // The same contact is played twice; only handleCollision differs, so it alone decides whether
  // the shield disables the projectile.
  for (bool handle : {true, false}) {
    Projectile* p = MakeProjectile({0, 0.6f, 0});
    p->handleCollision = handle;
    int hits = 0, disabled = 0;
    p->onHit.Subscribe([&](Collider*) { ++hits; });
    p->onDisable.Subscribe([&] { ++disabled; });
    Node* wall = MakeNode("Shield");
    wall->transform.SetPosition({0, 0.6f, 0});
    wall->AddComponent<RigidBody>()->SetUseGravity(false);
    wall->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    wall->AddComponent<ProjectileShield>();
    Step(2, DT);
    EXPECT_EQ(p->disabled, handle);
    EXPECT_EQ(disabled, handle ? 1 : 0);
    EXPECT_EQ(hits, 0) << "a shield is no hit";
    Destroy(wall);
    Destroy(&p->node());
    // Lets the destruction finish, so the second round starts without the first wall and
    // projectile.
    Step(1, DT);
  }
}

TEST_F(ProjectilesTest, ALauncherFiresOneProjectilePerDirectionInTheSameFrameAndTheyFlyStraight) {
  // Detached from the scene, so the searches below find launched projectiles but not the template.
  templates.push_back(Node::CreateDetached("Bullet"));
  auto* bullet = templates.back()->AddComponent<Projectile>();
  bullet->speed = 6.0f;
  bullet->maxDuration = 0.5f;
  bullet->disableDuration = 1.0f;
  Node* owner = MakeNode("Owner");
  Node* gun = owner->CreateChild("Gun");
  auto* launcher = gun->AddComponent<ProjectileLauncher>();
  launcher->projectilePrefab = bullet;
  launcher->id = "Gun";
  for (float yaw : {-30.0f, 0.0f, 30.0f}) {
    Node* d = gun->CreateChild("Dir");
    d->transform.SetRotation(Quaternion::Euler(0, yaw, 0));
    launcher->directions.push_back(d);
  }
  launcher->TriggerLaunchProjectile("Other");
  std::vector<Projectile*> flying;
  scene->Root().GetComponentsInChildren(flying, true);
  EXPECT_TRUE(flying.empty()) << "another launcher's id";
  launcher->TriggerLaunchProjectile("Gun");
  scene->Root().GetComponentsInChildren(flying, true);
  ASSERT_EQ(flying.size(), 3u);
  // Parented above the owner, so the projectiles do not move along with the gun or its owner.
  EXPECT_EQ(flying[0]->node().Parent(), owner->Parent()) << "under the launcher's grandparent";
  Seconds(0.25f);
  // 6 units/s for 0.25 s is 1.5 units. Straight ahead that is all z; at yaw -30 the sideways part
  // is 1.5 * sin(-30°) = -0.75. The results are in the order of the directions list.
  EXPECT_NEAR(flying[1]->transform().Position().z, 1.5f, 0.11f);
  EXPECT_NEAR(flying[0]->transform().Position().x, -0.75f, 0.06f);
  // Now 0.65 s after launch, past maxDuration of 0.5 s, while disableDuration of 1 s still keeps
  // the disabled objects in the scene to be read.
  Seconds(0.4f);
  for (Projectile* p : flying) EXPECT_TRUE(p->disabled) << "life over";
}

TEST_F(ProjectilesTest, APooledBombIsParkedWhenItBurstsAndFliesAsNewWhenFiredAgain) {
  RegisterToolkitTypes();
  Node* pools = MakeNode("Pools");
  // Inactive until the container is assigned, so the manager wakes with a place to park copies.
  pools->SetActive(false);
  pools->AddComponent<Toolkit::PoolsManager>()->poolsContainer = MakeNode("Parked");
  pools->SetActive(true);
  templates.push_back(Node::CreateDetached("Bomb"));
  Node* bomb = templates.back().get();
  bomb->AddComponent<Toolkit::PooledObject>();
  auto* sphere = bomb->AddComponent<SphereCollider>();
  sphere->SetRadius(0.3f);
  sphere->SetTrigger(true);
  auto* p = bomb->AddComponent<Projectile>();
  p->collider = sphere;
  p->speed = 4.0f;
  p->maxDuration = 5.0f;
  auto* bounce = bomb->AddComponent<ProjectileBounce>();
  bounce->projectile = p;
  bounce->bounceCount = 1;
  bomb->AddComponent<ProjectilePush>()->projectile = p;
  Node* gun = MakeNode("Owner")->CreateChild("Gun");
  gun->transform.SetPosition({0, 1.0f, 0});
  auto* launcher = gun->AddComponent<ProjectileLauncher>();
  launcher->projectilePrefab = p;

  // Fires once and steps until the bomb is no longer active. It returns null if there is not
  // exactly one active projectile, or if the bomb was destroyed, so a non-null result means it was
  // parked. The search skips inactive nodes and so never counts a parked copy.
  auto fireUntilParked = [&]() -> Projectile* {
    launcher->LaunchProjectile();
    std::vector<Projectile*> flying;
    scene->Root().GetComponentsInChildren(flying, false);
    if (flying.size() != 1) return nullptr;
    // A Ref turns false once its object is destroyed, which lets the loop and the check after it
    // notice that; a raw pointer would dangle.
    Ref<Projectile> shot = flying[0];
    const Vector3 start = shot->transform().Position();
    // The limit of 200 steps ends the test with a failure if the bomb never bursts.
    for (int i = 0; i < 200 && shot && shot->node().ActiveInHierarchy(); ++i) Seconds(DT);
    if (!shot) return nullptr;  // destroyed instead of parked
    EXPECT_GT((shot->transform().Position() - start).Magnitude(), 0.5f) << "it flew";
    return shot.Get();
  };
  Projectile* first = fireUntilParked();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->node().ActiveInHierarchy()) << "parked once it burst";
  // The counter is static and shared by the whole process, so only its growth is compared.
  const int64_t reusedBefore = Toolkit::PoolsManager::ReusedCount();
  Projectile* second = fireUntilParked();
  ASSERT_EQ(second, first) << "the same copy, handed out again";
  EXPECT_FALSE(second->node().ActiveInHierarchy()) << "it lobbed, bounced and burst again";
  EXPECT_EQ(Toolkit::PoolsManager::ReusedCount(), reusedBefore + 1);
  // A count carried over from the first flight would show here as something other than 1.
  EXPECT_EQ(second->node().GetComponent<ProjectileBounce>()->Bounces(), 1) << "bounced again from zero";
}

TEST_F(ProjectilesTest, ABouncingProjectileBouncesItsCountThenReportsOneHitWhereItLands) {
  Projectile* p = MakeProjectile({0, 1.0f, 0});
  p->speed = 4.0f;
  auto* bounce = p->node().AddComponent<ProjectileBounce>();
  bounce->projectile = p;
  bounce->launchUpSpeed = 3.0f;
  bounce->restitution = 0.5f;
  bounce->bounceCount = 2;
  bounce->radius = 0.3f;
  std::vector<float> hitsAtY;
  // The landing is reported without a collider, and the height is noted inside the callback, at
  // the moment of the hit.
  p->onHit.Subscribe([&](Collider* c) {
    EXPECT_EQ(c, nullptr);
    hitsAtY.push_back(p->transform().Position().y);
  });
  p->Launch({0, 0, 1});
  std::vector<float> apexes;
  float prevY = 1.0f;
  bool rising = false;
  for (int i = 0; i < 240 && hitsAtY.empty(); ++i) {
    Seconds(DT);
    const float y = p->transform().Position().y;
    // A lower sample right after a rise means the previous one was the top of an arc. The descent
    // after it adds nothing, because rising is false by then.
    if (rising && y < prevY) apexes.push_back(prevY);
    rising = y >= prevY;
    prevY = y;
  }
  ASSERT_EQ(hitsAtY.size(), 1u) << "the landing after the last bounce";
  EXPECT_EQ(bounce->Bounces(), 2);
  EXPECT_NEAR(hitsAtY[0], 0.3f, 0.15f) << "on the ground";
  ASSERT_EQ(apexes.size(), 3u) << "the lob, then one arc per bounce";
  EXPECT_GT(apexes[0], apexes[1]);
  // Height goes with the square of the upward speed, so half the speed gives about a quarter of
  // the previous arc's height above the ground.
  EXPECT_GT(apexes[1], apexes[2]) << "each bounce keeps half its falling speed";
  Seconds(1.0f);
  EXPECT_EQ(hitsAtY.size(), 1u) << "it stays where it landed";
}

TEST_F(ProjectilesTest, ExplosionFallsOffWithDistanceOrPushesFullyEverywhereInside) {
  struct Case {
    float distance;
    bool reduce;
    float expected;
  };
  // With fall-off the push is 8 * (1 - distance / 4): 6 at 1, 4 at 2 and 1 at 3.5. Without it the
  // push is 8 anywhere inside the radius.
  const Case cases[] = {{1.0f, true, 6.0f}, {2.0f, true, 4.0f}, {3.5f, true, 1.0f},
                        {1.0f, false, 8.0f}, {3.5f, false, 8.0f}};
  float x = -30.0f;
  for (const Case& c : cases) {
    // Enemies stand 12 apart and an explosion sits at most 3.5 from its own, so with radius 4 it
    // cannot reach the one before.
    x += 12.0f;
    Character* enemy = MakeEnemy("Enemy", {x, 0, 0});
    // Distances count to the body's centre of mass.
    Explosion* e = MakeExplosion(enemy->body->WorldCenterOfMass() - Vector3{c.distance, 0, 0}, 4.0f, 8.0f);
    e->reduceWithDist = c.reduce;
    Step(1, DT);  // the world knows the new collider
    // Clears whatever speed the settling step gave, before the explosion is measured.
    enemy->body->SetVelocity({});
    e->Explode(nullptr);
    EXPECT_NEAR(Pushed(*enemy).Magnitude(), c.expected, 0.05f) << "at " << c.distance << " reduce " << c.reduce;
    EXPECT_GT(Pushed(*enemy).x, 0.0f) << "away from the centre";
    EXPECT_TRUE(enemy->Fallen) << "knocked over";
  }
}

TEST_F(ProjectilesTest, AZeroRadiusExplodesNothingAndAnIgnoredLayerIsLeftAlone) {
  Explosion* e = MakeExplosion({0, 0.6f, 0}, 0.0f, 8.0f);
  Character* enemy = MakeEnemy("Enemy", {1, 0, 0});
  Step(1, DT);
  // Even a collider passed in as the one that was hit gets no push when the radius is 0.
  e->Explode(enemy->collider.Get());
  EXPECT_EQ(e->LastPushedCount(), 0);
  EXPECT_EQ(Pushed(*enemy), Vector3::Zero());

  e->explosionRadius = 3.0f;
  e->node().SetLayer(6);
  // Blocks the explosion's layer 6 against the enemies' layer 10 only; the player on layer 9 stays
  // affected, so one explosion shows both outcomes.
  world->IgnoreLayerCollision(6, 10);
  Character* player = MakeCharacter("Player", {-1, 0, 0}, [](Character& c) { c.node().SetLayer(9); });
  Step(1, DT);
  e->Explode(nullptr);
  EXPECT_EQ(Pushed(*enemy), Vector3::Zero()) << "its layer ignores the explosion's";
  EXPECT_FALSE(enemy->Fallen);
  EXPECT_LT(Pushed(*player).x, 0.0f);
  EXPECT_TRUE(player->Fallen) << "the player is knocked over too when the layers allow";
}

TEST_F(ProjectilesTest, AShockWavePushesEveryEnemyColliderInItsRadiusHoweverMany) {
  Explosion* e = MakeExplosion({0, 0.6f, 0}, 9.0f, 10.0f);
  auto* wave = e->node().AddComponent<ShockWaveAttack>();
  wave->explosion = e;
  wave->id = "Wave";
  std::vector<Character*> crowd;
  // Spreads the crowd in rings: the distance runs from 1 at i % 50 = 0 to 7.86 at 49, inside the
  // radius of 9, and each index turns a further 0.7 rad.
  for (int i = 0; i < 300; ++i) {
    const float a = static_cast<float>(i) * 0.7f;
    const float r = 1.0f + 7.0f * static_cast<float>(i % 50) / 50.0f;
    crowd.push_back(MakeEnemy("E" + std::to_string(i), {r * std::cos(a), 0, r * std::sin(a)}));
  }
  Step(1, DT);
  for (Character* c : crowd) c->body->SetVelocity({});
  wave->ShockWave("Other");
  EXPECT_EQ(e->LastPushedCount(), 0);
  wave->ShockWave("Wave");
  EXPECT_EQ(e->LastPushedCount(), 300) << "more than any fixed buffer would hold";
  // Counts enemies that really have a push, since the total of 300 above could also come from
  // counting some twice and missing others.
  int pushed = 0;
  for (Character* c : crowd) pushed += Pushed(*c).Magnitude() > 1e-3f ? 1 : 0;
  EXPECT_EQ(pushed, 300);
}

// Uses a catch of 1.5 s and a dieDestroyDelay of 1 s, and checks the catch, the lift, the release
// and the final removal in that order. Death comes at the catch, so the release must not report it
// again.
TEST_F(ProjectilesTest, ATornadoCatchingManyEnemiesCountsEachOnceAtTheCatch) {
  Tornado* t = MakeTornado(1.5f);
  std::vector<int> deaths(6, 0);
  std::vector<Character*> enemies;
  Ref<Character> watched;
  for (int i = 0; i < 6; ++i) {
    // The x positions run from -1.5 to 1.5, all well inside the trigger radius of 3, so one step
    // catches the whole row.
    Character* c = MakeEnemy("E" + std::to_string(i), {-1.5f + 0.6f * static_cast<float>(i), 0, 0.5f});
    c->dieDestroyDelay = 1.0f;
    c->onDie.Subscribe([&deaths, i] { ++deaths[static_cast<std::size_t>(i)]; });
    enemies.push_back(c);
  }
  // One enemy has a second collider: it is caught once per collider, dies once.
  Node* extra = enemies[0]->node().CreateChild("Arm");
  extra->AddComponent<SphereCollider>()->SetRadius(0.2f);
  watched = enemies[1];
  Step(1, DT);
  for (int d : deaths) EXPECT_EQ(d, 1) << "dead in the frame of the catch";
  // Six bodies plus the extra arm collider make 7 entries. Entries are per collider, deaths per
  // character.
  EXPECT_EQ(t->Caught().size(), 7u);
  for (Character* c : enemies) {
    EXPECT_TRUE(c->Dead);
    // Gravity and the body's own collider are off during the carry, so the tornado alone moves the
    // enemy; gravity must be back after the throw.
    EXPECT_FALSE(c->body->UseGravity());
    EXPECT_FALSE(c->collider->Enabled());
  }
  const Vector3 before = enemies[3]->transform().Position();
  Seconds(0.5f);
  // Lifting at 1 unit/s for 0.5 s gives about 0.5, so 0.4 leaves room for step timing.
  EXPECT_GT(enemies[3]->transform().Position().y, before.y + 0.4f) << "lifted";
  EXPECT_NE(enemies[3]->transform().Position().x, before.x) << "spun round the funnel";
  // 0.5 + 1.1 = 1.6 s after the catch, just past its 1.5 s.
  Seconds(1.1f);
  EXPECT_TRUE(t->Caught().empty()) << "thrown out once the catch is over";
  for (Character* c : enemies) EXPECT_TRUE(c->body->UseGravity());
  for (int d : deaths) EXPECT_EQ(d, 1);
  Seconds(0.8f);
  EXPECT_TRUE(watched) << "still there 2.4 s after the catch";
  // Brings the time to 2.6 s, past the 1 + 1.5 = 2.5 s at which the enemy is due to be removed; at
  // 2.4 s it was still there.
  Seconds(0.2f);
  EXPECT_FALSE(watched) << "destroyed dieDestroyDelay + catchDuration after the catch";
}

TEST_F(ProjectilesTest, WhenTheTornadoEndsEveryCaughtEnemyIsThrownAwayFromTheFunnelAtOnce) {
  // A catch of 10 s is far longer than the test, so the release can only come from disabling the
  // projectile.
  Tornado* t = MakeTornado(10.0f, 1.0f);
  Character* enemy = MakeEnemy("Caught", {0.5f, 0, 0});
  Step(3, DT);
  ASSERT_EQ(t->Caught().size(), 1u);
  // Starts the enemy from rest, so the pending change below is the throw alone, with the
  // ejectionSpeed of 6 as its length.
  enemy->body->SetVelocity({});
  t->projectile->Disable();
  // Read with no step after Disable: the throw happens inside that call. The caught list is only
  // checked after one more step.
  EXPECT_TRUE(enemy->body->UseGravity());
  const Vector3 v = Pushed(*enemy);
  EXPECT_NEAR(v.Magnitude(), 6.0f, 1e-3f);
  const Vector3 out = enemy->transform().Position() - t->transform().Position();
  EXPECT_GT(Vector3::Dot(v, out), 0.0f) << "outward from the funnel";
  Step(1, DT);
  EXPECT_TRUE(t->Caught().empty());
}

// Each template carries one mistake: Ghost's projectile has no collider, and Dud has a valid
// projectile but a child explosion of radius 0. Exactly two errors are expected, so a further
// complaint about the valid parts would fail the test too.
TEST_F(ProjectilesTest, AProjectileWithoutABodyAndAnExplosionWithoutRadiusAreValidationErrors) {
  AssetDatabase db;
  const bool ok = db.LoadTexts({
      {"templates/Ghost", R"({ "$type": "Template", "root": { "components": [
          { "$type": "Projectile", "speed": 4 } ] } })"},
      {"templates/Dud", R"({ "$type": "Template", "root": { "components": [
          { "$type": "SphereCollider", "isTrigger": true },
          { "$type": "Projectile", "collider": "." } ],
          "children": [ { "name": "Blast", "components": [ { "$type": "Explosion", "explosionRadius": 0 } ] } ] } })"},
  });
  EXPECT_FALSE(ok);
  ASSERT_EQ(db.Errors().size(), 2u);
  // Joined into one text so the checks do not depend on which error is listed first. Each message
  // must name the file and the path to the field.
  std::string all = db.Errors()[0] + "\n" + db.Errors()[1];
  EXPECT_NE(all.find("templates/Ghost.json: $.root.components[0].collider"), std::string::npos) << all;
  EXPECT_NE(all.find("templates/Dud.json: $.root.children[0].components[0].explosionRadius"), std::string::npos) << all;
}

}  // namespace
