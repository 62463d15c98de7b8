/*
 * Loads the asset folder, lets the core controller build nine levels in turn in one scene and
 * looks for a path through each. The constructor loads and wires; the test then repeats build,
 * section count check and path query for agent types 0 and 1. Error lines logged on the way fail
 * the test at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "game/app/RegisterGameTypes.h"
#include "game/level/CoreController.h"
#include "tests/support/SceneFixture.h"

namespace {

// The shipped level data: every kind of level builds a run an agent can walk end to end.
class LevelAssetsTest : public SceneFixture {
 protected:
  LevelAssetsTest() {
    RegisterGameTypes();
    // Without the variable the folder is relative, so the test depends on its working directory.
    const char* dir = std::getenv("GALE_ASSETS");
    EXPECT_TRUE(db.LoadAll(dir ? dir : "assets")) << ::testing::PrintToString(db.Errors());
    def = db.Get<CoreDef>("core/CoreDef");
    nav = std::make_unique<NavigationSystem>(db.Get<NavigationSettings>("settings/NavigationSettings"));
    Node* root = MakeNode("Core");
    // The node stays inactive until the controller has its definition and container, so activation
    // finds both set.
    root->SetActive(false);
    core = root->AddComponent<CoreController>();
    core->def = def;
    core->dynamicCont = MakeNode("Dynamic");
    root->SetActive(true);
  }

  AssetDatabase db;
  const CoreDef* def = nullptr;
  std::unique_ptr<NavigationSystem> nav;
  CoreController* core = nullptr;
};

TEST_F(LevelAssetsTest, EveryLevelKindBuildsAWalkableRun) {
  // The constructor only records a failed load, so the test has to stop here before a null
  // definition is used.
  ASSERT_TRUE(def);
  ASSERT_GE(nav->AgentTypeCount(), 2);
  // Regular ranges, the special levels (every fifth) and indices past every range.
  for (int64_t levelIdx : {0, 2, 3, 4, 9, 12, 19, 40, 41}) {
    core->Warmup(levelIdx);
    const LevelDef* level = core->currentLevelDef;
    ASSERT_TRUE(level) << "level " << levelIdx;
    EXPECT_EQ(static_cast<int>(core->CurrentLevel().size()), level->sectionCount) << "level " << levelIdx;
    ASSERT_TRUE(core->startTrans && core->finalTrans);
    const Vector3 from = core->startTrans->playerStart->transform.Position();
    const Vector3 to = core->finalTrans->target->transform.Position();
    for (int agentType : {0, 1}) {
      ASSERT_TRUE(nav->HasNavMesh(agentType));
      Node* walker = MakeNode("Walker");
      walker->transform.SetPosition(from);
      auto* agent = walker->AddComponent<NavMeshAgent>();
      agent->SetAgentTypeIndex(agentType);
      // The agent is put on the mesh of its own type first; the path query starts from there.
      ASSERT_TRUE(agent->Warp(from)) << "level " << levelIdx;
      ASSERT_TRUE(agent->SetDestination(to)) << "level " << levelIdx;
      EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE)
          << "level " << levelIdx << ", agent " << agentType;
      Destroy(walker);
    }
    Step();
  }
  // With start position 0, rfind matches only at the beginning of the line, which makes this a
  // prefix test.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
}

}  // namespace
