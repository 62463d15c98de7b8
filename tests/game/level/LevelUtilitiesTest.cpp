/*
 * Exercises small level helpers one at a time in a bare scene: the reward spawner, the search for
 * a CoreDef up the node tree, and the component that steps physics in place of the world. Each
 * test builds its own nodes and moves time on with Step, given a frame count and a frame length,
 * so the expected values follow from simple arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/CompleteSectionSpawner.h"
#include "game/actors/CoreBehaviour.h"
#include "game/actors/CoreDefProvider.h"
#include "game/level/PhysicSubSteps.h"
#include "tests/support/SceneFixture.h"

namespace {

class LevelUtilitiesTest : public SceneFixture {};

TEST_F(LevelUtilitiesTest, SpawnerPopsItsRewardThenGrowsToFullSize) {
  auto source = Node::CreateDetached("Chest");  // plain template: copied, not pooled
  Node* section = MakeNode("Section");
  struct Case {
    float duration;
    float scaleAfterHalfASecond;
  };
  // After half a second a duration of 1 gives 0.5 / 1 = 0.5, while 0.25 would give 2 and is held
  // at 1. A duration of 0 means full size without any growth.
  for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 0.5f}, Case{0.25f, 1.0f}}) {
    Node* at = MakeNode("Spawner", section);
    at->transform.SetPosition({3, 0, 7});
    // It is the spawner's own node that grows from zero; the copy is its sibling under the
    // section.
    at->transform.SetLocalScale(Vector3::Zero());
    auto* spawner = at->AddComponent<CompleteSectionSpawner>();
    spawner->toSpawn = source.get();
    spawner->spawnDuration = c.duration;
    Node* copy = spawner->Spawn();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), section);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->transform.Position(), (Vector3{3, 0, 7}));
    Step(1, 0.5f);
    EXPECT_NEAR(at->transform.LocalScale().x, c.scaleAfterHalfASecond, 1e-4f) << "duration " << c.duration;
    EXPECT_EQ(at->transform.LocalScale().x, at->transform.LocalScale().z);
    // A further second takes every case past its duration, so the scale must stop at exactly one.
    Step(2, 0.5f);
    EXPECT_EQ(at->transform.LocalScale(), Vector3::One()) << "duration " << c.duration;
  }
}

TEST_F(LevelUtilitiesTest, CoreBehavioursFindTheirDefinitionOnTheNearestProvider) {
  CoreDef own, provided;
  Node* top = MakeNode("Level");
  top->AddComponent<CoreDefProvider>()->coreDef = &provided;
  // Two levels below the provider, so looking at the direct parent alone would not find it.
  Node* pet = MakeNode("Pet", MakeNode("Pets", top));
  auto* behaviour = pet->AddComponent<CoreBehaviour>();
  EXPECT_EQ(behaviour->CoreDef(), &provided);
  // Clearing the provider shows that the behaviour remembers its first result instead of searching
  // again.
  top->GetComponent<CoreDefProvider>()->coreDef = nullptr;
  EXPECT_EQ(behaviour->CoreDef(), &provided) << "kept once found";

  auto* withOwn = MakeNode("Activator", top)->AddComponent<CoreBehaviour>();
  withOwn->coreDef = &own;
  EXPECT_EQ(withOwn->CoreDef(), &own);

  auto* orphan = MakeNode("Orphan")->AddComponent<CoreBehaviour>();
  EXPECT_EQ(orphan->CoreDef(), nullptr);
  EXPECT_TRUE(log.Contains("[warning] CoreBehaviour should be a child of its CoreDefProvider"));
}

TEST_F(LevelUtilitiesTest, SubStepsReplaceTheWorldsOwnStepping) {
  PhysicsWorld world(*scene);
  loop->AddSystem(world);
  Node* n = MakeNode("Physics");
  // Kept inactive until subSteps is set, since activation is when the component takes over from
  // the world's automatic stepping.
  n->SetActive(false);
  auto* subSteps = n->AddComponent<PhysicSubSteps>();
  subSteps->subSteps = 4;
  n->SetActive(true);
  EXPECT_FALSE(world.AutoSimulation());
  Step(1, Time::fixedDeltaTime);
  EXPECT_EQ(world.StepCount(), 4);
  // The value is read as the game runs: three more frames leave the count at 4.
  subSteps->subSteps = 0;
  Step(3, Time::fixedDeltaTime);
  EXPECT_EQ(world.StepCount(), 4) << "no sub-step: the world stands still";
}

}  // namespace
