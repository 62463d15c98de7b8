// Enemies frozen by an activator: they stay asleep whatever happens around them until the
// player walks into its volume, then wake after the delay; the activator fires once.
#include "engine/physics/BoxCollider.h"
#include "game/actors/AIActivator.h"
#include "game/level/SectionMarkers.h"
#include "tests/game/actors/AIFixture.h"

namespace {

class AIActivatorTest : public AIFixture {
 protected:
  AIActivatorTest() {
    Platform("Ground", {0, 0, 0}, {40, 1, 40});
    BuildNavMesh();
    spawner = MakeNode("Spawn")->AddComponent<AISpawnPos>();
    Node* n = MakeNode("Activator");
    n->SetActive(false);
    n->transform.SetPosition({0, 0.5f, -10});
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize({4, 1, 4});
    box->SetTrigger(true);
    activator = n->AddComponent<AIActivator>();
    activator->activationDelay = 0.5f;
    activator->aiSpawners = {spawner};
    n->SetActive(true);
  }

  // An enemy made at the activator's spawn point, as the waves make it.
  AI* SpawnFrozen(Vector3 at) {
    AI* ai = MakeEnemy("Frozen", at, [](AI& a) { a.activateRadius = 5.0f; });
    ai->Charac()->CanMove = false;
    spawner->OnAiSpawned(ai);
    return ai;
  }

  void WalkPlayerTo(Vector3 p) {
    player->charac->body->MovePosition(p);
    Step(2);
  }

  AISpawnPos* spawner = nullptr;
  AIActivator* activator = nullptr;
};

TEST_F(AIActivatorTest, FrozenEnemyNeverWakesByProximity) {
  AI* ai = SpawnFrozen({2, 0, 2});
  ASSERT_EQ(activator->aiPool.size(), 1u);
  EXPECT_FALSE(ai->Charac()->collider->Enabled());
  EXPECT_FALSE(ai->Charac()->body->UseGravity());
  ai->Charac()->CanMove = true;  // the level controller lets every enemy move
  Step(60);
  EXPECT_FALSE(ai->Activated()) << "the player stands within its radius";
  EXPECT_FALSE(ai->Charac()->Moving);
}

TEST_F(AIActivatorTest, PlayerEntryWakesThePoolAfterTheDelayOnce) {
  AI* ai = SpawnFrozen({2, 0, 2});
  Step(2);
  WalkPlayerTo({0, 0, -10});
  EXPECT_TRUE(activator->triggered);
  EXPECT_FALSE(ai->Activated()) << "not before the delay";
  Step(30);
  EXPECT_TRUE(ai->Activated());
  EXPECT_TRUE(ai->Charac()->CanMove);
  EXPECT_TRUE(ai->Charac()->collider->Enabled());
  EXPECT_TRUE(ai->Charac()->body->UseGravity());
  EXPECT_FALSE(activator->node().ActiveSelf()) << "done: the activator hides";

  // Frozen again by hand: a second entry into the (re-shown) volume does nothing.
  AI* late = SpawnFrozen({-2, 0, 2});
  activator->node().SetActive(true);
  WalkPlayerTo({0, 0, 0});
  WalkPlayerTo({0, 0, -10});
  Step(60);
  EXPECT_FALSE(late->Activated()) << "the activator fires once";
}

}  // namespace
