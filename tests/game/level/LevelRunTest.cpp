/*
 * Checks that CoreController builds its run of sections from fixture data and that building again
 * leaves nothing of the earlier run behind. The fixture registers the types, loads the texts, then
 * places a pools manager and the controller in the scene. Each test calls Warmup, often several
 * times on the same controller, and compares the level list, the node tree, the pool counters or
 * the log with what the definition asks for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/data/Template.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/level/BGBuilding.h"
#include "game/level/CompleteSectionSpawner.h"
#include "game/level/CoreController.h"
#include "game/level/RegisterLevelTypes.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/game/level/CoreControllerRig.h"
#include "tests/game/level/LevelFixtures.h"
#include "tests/support/SceneFixture.h"

namespace {

// Counts the node itself plus its whole subtree, so a leaf gives 1 and a parent of two leaves
// gives 3.
std::size_t CountNodes(const Node& n) {
  std::size_t count = 1;
  for (const auto& child : n.Children()) count += CountNodes(*child);
  return count;
}

// The level controller building runs from the fixture data, with a pools manager in the scene.
class LevelRunTest : public SceneFixture {
 protected:
  // The types are registered before LoadTexts so that the database already knows them when it
  // reads the texts, and def is fetched only once loading has succeeded.
  LevelRunTest() {
    RegisterDataTypes();
    RegisterPhysicsTypes();
    RegisterToolkitTypes();
    RegisterLevelTypes();
    EXPECT_TRUE(db.LoadTexts(LevelFixtures::Files())) << ::testing::PrintToString(db.Errors());
    def = db.Get<CoreDef>("t/Core");

    // The node stays inactive until poolsContainer is set, so the manager first becomes active
    // with its container in place.
    Node* pools = MakeNode("Pools");
    pools->SetActive(false);
    manager = pools->AddComponent<Toolkit::PoolsManager>();
    manager->poolsContainer = MakeNode("Parked", pools);
    pools->SetActive(true);

    // PooledObject on the root is what sends copies of this template through a pool; a template
    // without it is simply copied. The tree is moved into the template, so reward is empty
    // afterwards.
    auto reward = Node::CreateDetached("Reward");
    reward->AddComponent<Toolkit::PooledObject>();
    reward->CreateChild("Sparkle");
    rewardTemplate = Template::FromTree(std::move(reward), "Reward");

    core = CoreControllerRig::Add(*scene, def);
  }

  AssetDatabase db;
  const CoreDef* def = nullptr;
  NavigationSystem nav;
  std::unique_ptr<Template> rewardTemplate;
  Toolkit::PoolsManager* manager = nullptr;
  CoreController* core = nullptr;
};

TEST_F(LevelRunTest, WarmupLaysOutTheRunDrawnForItsLevelAndUsesTheForcedListOnce) {
  core->Warmup(0);
  ASSERT_EQ(core->CurrentLevel().size(), 3u);
  EXPECT_EQ(core->currentLevelDef, &def->levelsHard[0]);
  // Positions count from zero, so of the three sections only the middle one is odd and gets
  // difficulty 2.
  std::vector<int32_t> difficulties;
  for (const auto& s : core->CurrentLevel()) difficulties.push_back(s->difficulty);
  EXPECT_EQ(difficulties, (std::vector<int32_t>{1, 2, 1})) << "odd positions draw from the alt pool";
  EXPECT_EQ(core->levelRoot->Parent(), core->dynamicCont.Get());
  EXPECT_EQ(core->CurrentSection(), core->CurrentLevel()[0].Get());
  EXPECT_EQ(core->startTrans, core->CurrentLevel()[0]->startTransition);
  EXPECT_EQ(core->finalTrans, core->CurrentLevel()[2]->endTransition);
  EXPECT_TRUE(nav.HasNavMesh(0));

  // Warmup empties the forced list once it has used it. The run is therefore one section long
  // here, and the next Warmup draws three again.
  core->debugForcedLevel = {def->sections[1]};
  core->Warmup(0);
  ASSERT_EQ(core->CurrentLevel().size(), 1u);
  EXPECT_EQ(core->CurrentLevel()[0]->Name(), "SectionB");
  EXPECT_TRUE(core->debugForcedLevel.empty());
  core->Warmup(0);
  EXPECT_EQ(core->CurrentLevel().size(), 3u);
}

TEST_F(LevelRunTest, TenRebuildsLeaveNothingOfThePreviousRunsOutsideThePools) {
  // Each run pops a pooled reward deep inside its level, as a cleared section does.
  auto runOnce = [&] {
    core->Warmup(0);
    Node* sectionNode = &core->CurrentLevel()[0]->node();
    // The spawner puts its copy beside itself, under the section. The pooled reward is then still
    // inside the level when the next Warmup tears that level down, and has to go back to its pool
    // instead of dying with the section.
    Node* spawnerNode = sectionNode->CreateChild("Spawner");
    auto* spawner = spawnerNode->AddComponent<CompleteSectionSpawner>();
    spawner->toSpawn = rewardTemplate->Root();
    // A failed ASSERT returns from the lambda only, not from the test, and it compiles here
    // because the lambda returns void.
    ASSERT_NE(spawner->Spawn(), nullptr);
    Step();
  };
  // One full run before the baseline creates the pool and its single copy. Measured without it,
  // that first copy would look like a leak later.
  runOnce();
  core->Warmup(0);
  Step();
  const std::size_t nodes = CountNodes(scene->Root());
  const std::size_t objects = Object::LiveCount();
  for (int i = 0; i < 10; ++i) runOnce();
  // Ends on the same Warmup and Step as the baseline, so both counts see a fresh level with the
  // reward out of it.
  core->Warmup(0);
  Step();
  EXPECT_EQ(CountNodes(scene->Root()), nodes);
  EXPECT_EQ(Object::LiveCount(), objects);
  EXPECT_EQ(core->dynamicCont->ChildCount(), 1u) << "only the fresh level";
  // Eleven runs have asked for a reward by now, yet the total stays at 1, and that one copy is
  // free because the last Warmup dropped the level using it.
  const Toolkit::Pool& pool = manager->Pools().begin()->second;
  EXPECT_EQ(pool.totalObjectsCount, 1) << "the one reward copy is reused every run";
  EXPECT_EQ(pool.freeObjects.size(), 1u);
  EXPECT_FALSE(log.Contains("[warning] Releasing a non used object"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("Pooled object"), std::string::npos) << line;
}

TEST_F(LevelRunTest, TestersCanBuildRunsWithoutBackgroundBuildings) {
  core->debugShowBuildings = false;
  core->debugForcedLevel = {def->sections[1]};
  core->Warmup(0);
  std::vector<BGBuilding*> buildings;
  // The true argument includes inactive nodes; without it the hidden buildings would not be found.
  core->levelRoot->GetComponentsInChildren(buildings, true);
  ASSERT_EQ(buildings.size(), 2u);
  for (auto* b : buildings) EXPECT_FALSE(b->node().ActiveSelf());
  // Acts on the level already built, with no new Warmup.
  core->SetBuildingsVisible(true);
  for (auto* b : buildings) EXPECT_TRUE(b->node().ActiveSelf());
}

TEST_F(LevelRunTest, ADefinitionWithoutLevelsBuildsAnEmptyRunAndSaysSoOnce) {
  CoreDef empty;
  core->def = &empty;
  core->Warmup(0);
  EXPECT_EQ(log.Count("[error] No regular level definition for level 0"), 1u);
  EXPECT_TRUE(core->CurrentLevel().empty());
  EXPECT_EQ(core->currentLevelDef, nullptr);
  // Even with no level to draw, the run gets a root, only without children, and the state machine
  // still reaches warmup.
  ASSERT_TRUE(core->levelRoot);
  EXPECT_EQ(core->levelRoot->ChildCount(), 0u);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WARMUP);
  // empty dies at the end of this body, before the fixture does, so the controller must not keep
  // pointing at it.
  core->def = def;
}

}  // namespace
