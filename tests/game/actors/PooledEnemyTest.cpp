// Enemies come from their template's pool: a dead enemy is parked after its character's
// dieDestroyDelay, and the copy handed out again is a new enemy whatever its last use did
// to it (frozen by an activator, caught, listened to).
#include <memory>

#include "engine/core/math/Quaternion.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "game/actors/AIActivator.h"
#include "game/level/SectionMarkers.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/game/actors/AIFixture.h"

namespace {

using Toolkit::PooledObject;
using Toolkit::PoolsManager;

// Builds a small world by hand: a runner template, a pool holding one copy of it, and an activator
// tied to one spawn point. Both tests take their enemies through Spawn, so each use gets the same
// setup.
class PooledEnemyTest : public AIFixture {
 protected:
  PooledEnemyTest() {
    RegisterRenderTypes();
    RegisterToolkitTypes();
    Platform("Ground", {0, 0, 0}, {40, 1, 40});
    BuildNavMesh();

    auto root = Node::CreateDetached("Runner");
    root->SetLayer(10);
    root->AddComponent<PooledObject>();
    auto* body = root->AddComponent<RigidBody>();
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.2f);
    capsule->SetCenter({0.0f, 0.6f, 0.0f});
    auto* c = root->AddComponent<Character>();
    c->body = body;
    c->collider = capsule;
    c->maxSpeed = 4.0f;
    c->maxAccel = 0.5f;
    c->moveDrag = 2.0f;
    c->dieDestroyDelay = 0.5f;
    auto* ai = root->AddComponent<AI>();
    ai->activateRadius = 5.0f;
    auto* simple = root->CreateChild("Simple")->AddComponent<MeshRenderer>();
    simple->SetSharedMaterial(&lookMat);
    ai->simpleMesh = simple;
    runner = Template::FromTree(std::move(root), "Runner");

    Node* pools = MakeNode("Pools");
    // The node stays inactive until the container and the preload list are set, so the manager
    // finds both when it wakes.
    pools->SetActive(false);
    auto* m = pools->AddComponent<PoolsManager>();
    m->poolsContainer = MakeNode("Parked");
    // The pool starts with a single copy; once that copy is parked again, the next Spawn has to
    // return the same pointer.
    m->preloadPrefabs.push_back({runner->Root()->GetComponent<PooledObject>(), 1});
    pools->SetActive(true);

    spawner = MakeNode("Spawn")->AddComponent<AISpawnPos>();
    Node* n = MakeNode("Activator");
    // The activator also wakes only after its collider, material and spawner are in place. It sits
    // at z = -10, away from the enemies, which spawn at z = 0.
    n->SetActive(false);
    n->transform.SetPosition({0, 0.5f, -10});
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize({4, 1, 4});
    box->SetTrigger(true);
    activator = n->AddComponent<AIActivator>();
    activator->frozenMat = &frozenMat;
    activator->aiSpawners = {spawner};
    n->SetActive(true);
  }

  // As a wave spawns an enemy.
  AI* Spawn(Vector3 at) {
    // Passing the template's AI gives back the AI of the copy. Setup follows on each spawn, reused
    // copy or not.
    AI* ai = PoolsManager::InstantiatePrefab(*runner->Root()->GetComponent<AI>(), nullptr, at, Quaternion::Identity(), true);
    ai->Setup(def, player);
    ai->Charac()->CanMove = true;
    return ai;
  }

  Material lookMat;
  Material frozenMat;
  std::unique_ptr<Template> runner;
  AISpawnPos* spawner = nullptr;
  AIActivator* activator = nullptr;
};

TEST_F(PooledEnemyTest, AReusedEnemyIsANewOne) {
  AI* first = Spawn({8, 0, 0});
  // Its last use: frozen by an activator, woken, listened to, pushed and caught.
  spawner->OnAiSpawned(first);
  int heardDeaths = 0;
  first->Charac()->onDie.Subscribe([&] { ++heardDeaths; });
  first->SetActivated(true);
  // Velocity and gravity are moved off their usual values, so the checks after the reuse prove a
  // reset.
  first->Charac()->body->SetVelocity({3, 5, 0});
  first->Charac()->body->SetUseGravity(false);
  first->Charac()->DieNow(0.0f);
  EXPECT_EQ(heardDeaths, 1);
  // dieDestroyDelay is 0.5 s: at 0.3 s the body must still be in the scene, and at 0.3 + 0.4 = 0.7
  // s it must be parked.
  Seconds(0.3f);
  EXPECT_TRUE(first->node().ActiveInHierarchy()) << "parked only after dieDestroyDelay";
  Seconds(0.4f);
  ASSERT_FALSE(first->node().ActiveInHierarchy());
  EXPECT_FALSE(first->node().GetComponent<PooledObject>()->Used());
  EXPECT_EQ(std::count(manager->Ais().begin(), manager->Ais().end(), first), 0) << "a parked brain is not stepped";

  AI* again = Spawn({4, 0, 0});
  ASSERT_EQ(again, first) << "the parked copy is handed out, none is made";
  Character* c = again->Charac();
  // These checks run before any frame is stepped, so the old state must be gone as soon as Spawn
  // returns.
  EXPECT_FALSE(c->Dead);
  EXPECT_FALSE(c->Fallen);
  EXPECT_FALSE(again->Activated());
  EXPECT_TRUE(again->autoActivate);
  EXPECT_EQ(again->simpleMesh->SharedMaterial(), &lookMat);
  EXPECT_TRUE(again->simpleMesh->Enabled());
  EXPECT_TRUE(c->collider->Enabled());
  EXPECT_TRUE(c->body->UseGravity());
  EXPECT_EQ(c->body->Velocity(), Vector3::Zero());
  // A listener left from the first use would go on counting the new enemy's deaths into
  // heardDeaths.
  EXPECT_EQ(c->onDie.ListenerCount(), 0u);
  EXPECT_EQ(std::count(manager->Ais().begin(), manager->Ais().end(), again), 1);

  // It behaves as new: wakes by proximity, chases, and its death is heard once, by the new use only.
  Seconds(0.5f);
  EXPECT_TRUE(again->Activated());
  EXPECT_TRUE(c->Moving);
  const float before = Vector3::Distance(again->transform().Position(), player->transform().Position());
  Seconds(1.0f);
  EXPECT_LT(Vector3::Distance(again->transform().Position(), player->transform().Position()), before - 0.5f);
  int heardAgain = 0;
  c->onDie.Subscribe([&] { ++heardAgain; });
  c->DieNow(0.0f);
  EXPECT_EQ(heardDeaths, 1);
  EXPECT_EQ(heardAgain, 1);
}

TEST_F(PooledEnemyTest, AnEnemyParkedAliveStopsItsPendingRelease) {
  AI* ai = Spawn({8, 0, 0});
  // The death schedules a release 0.5 s later, but the copy is parked by hand and handed out again
  // with no time passing in between.
  ai->Charac()->DieNow(0.0f);
  // The run ends before the release is due: the level parks everything it spawned.
  PoolsManager::ReleaseObject(&ai->node());
  AI* again = Spawn({8, 0, 0});
  ASSERT_EQ(again, ai);
  // 1.0 s is past the 0.5 s delay of the first death, so a release still pending would have parked
  // the new enemy by now.
  Seconds(1.0f);
  EXPECT_TRUE(again->node().ActiveInHierarchy()) << "the release of its last use does not reach the new one";
}

}  // namespace
