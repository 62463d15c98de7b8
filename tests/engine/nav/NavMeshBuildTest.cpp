/*
 * Checks that navigation meshes are built per agent type from triangle geometry, that position
 * samples respect the mesh and the search distance, and that broken settings are reported. The
 * fixture ties one system to settings with two agent types and captures the log; its tests pass a
 * level to Build, then read stats, generations or samples. Sampling reads what the last build for
 * a type left behind, so Build comes first. The settings tests at the end work without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <sched.h>

#include "engine/data/AssetDatabase.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/RegisterNavTypes.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedAssets.h"

namespace {

class NavMeshBuildTest : public ::testing::Test {
 protected:
  // Must stay above nav, which takes its address: members are constructed in declaration order, so
  // the other way round nav would be handed an object that does not exist yet.
  NavigationSettings settings = NavTestLevels::TwoAgentTypes();
  NavigationSystem nav{&settings};
  LogCapture log;
};

TEST_F(NavMeshBuildTest, BuildsEachAgentTypeOnItsOwn) {
  const NavInputGeometry level = NavTestLevels::BridgeAndIsland();
  ASSERT_TRUE(nav.Build(0, level));
  EXPECT_TRUE(nav.HasNavMesh(0));
  EXPECT_FALSE(nav.HasNavMesh(1));
  EXPECT_GT(nav.LastBuildStats(0).polygons, 0);
  // Four boxes of 12 triangles each: 4 * 12 = 48.
  EXPECT_EQ(nav.LastBuildStats(0).inputTriangles, 48);

  const uint32_t first = nav.MeshGeneration(0);
  ASSERT_TRUE(nav.Build(0, level));
  EXPECT_NE(nav.MeshGeneration(0), first) << "a rebuild is a new mesh";
  EXPECT_TRUE(log.Lines().empty());
}

// On "every CPU" a build starts no more threads than the process may run on (a container,
// taskset), however many the machine has.
TEST_F(NavMeshBuildTest, WorkerThreadsFollowTheCpusTheProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first CPU of the current mask, not simply CPU 0, which the process may not be
  // allowed to use.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  NavInputGeometry wide;
  wide.AddBox({-40, -1, -40}, {40, 0, 40});
  settings.tileSize = 16;
  settings.buildThreads = 0;
  // Threads inherit the mask of the thread that starts them, so it has to be narrowed before
  // Build.
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const bool built = nav.Build(0, wide);
  const int threads = nav.LastBuildStats(0).threads;
  // Restored before the build result is asserted: a failed ASSERT leaves the test at once, and
  // later tests in the process would stay pinned to one CPU.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  ASSERT_TRUE(built);
  EXPECT_EQ(threads, 1);
  NavInputGeometry wider;  // not the mesh built before
  wider.AddBox({-41, -1, -41}, {41, 0, 41});
  ASSERT_TRUE(nav.Build(0, wider));
  // The smaller number wins: 8 CPUs and 5 tiles would give 5 threads.
  EXPECT_EQ(nav.LastBuildStats(0).threads, std::min(CPU_COUNT(&all), nav.LastBuildStats(0).tiles));
}

TEST_F(NavMeshBuildTest, AgentTypesOfTheSameSizeShareOneBuild) {
  // Only the name differs after this, so sharing has to depend on the agent's measurements, not on
  // its name or index.
  settings.agentTypes[1] = settings.agentTypes[0];
  settings.agentTypes[1].name = "Twin";
  NavigationSystem twins(&settings);
  const NavInputGeometry level = NavTestLevels::BridgeAndIsland();
  ASSERT_TRUE(twins.Build(0, level));
  ASSERT_TRUE(twins.Build(1, level));
  EXPECT_FALSE(twins.LastBuildStats(0).shared);
  EXPECT_TRUE(twins.LastBuildStats(1).shared);
  EXPECT_EQ(twins.NativeNavMesh(0), twins.NativeNavMesh(1));
  EXPECT_NE(twins.MeshGeneration(0), twins.MeshGeneration(1)) << "still two meshes to their agents";

  // Other triangles for type 0 only: type 1 keeps the mesh it had, and answers given on
  // type 0's old mesh are not given again.
  NavMeshHit hit;
  // The middle of the left platform. The box built below starts at x = 40, so type 0 then has
  // nothing within 0.5 of this point.
  EXPECT_TRUE(twins.SamplePosition({-6, 0, 0}, hit, 0.5f, 0));
  NavInputGeometry other;
  other.AddBox({40, -1, 40}, {50, 0, 50});
  ASSERT_TRUE(twins.Build(0, other));
  EXPECT_NE(twins.NativeNavMesh(0), twins.NativeNavMesh(1));
  EXPECT_TRUE(twins.SamplePosition({-6, 0, 0}, hit, 0.5f, 1));
  EXPECT_FALSE(twins.SamplePosition({-6, 0, 0}, hit, 0.5f, 0));

  ASSERT_TRUE(nav.Build(0, level));
  ASSERT_TRUE(nav.Build(1, level));
  EXPECT_FALSE(nav.LastBuildStats(1).shared) << "the wide type needs its own mesh";
}

TEST_F(NavMeshBuildTest, SamplingFindsTheNearestPointWithinTheDistanceOnly) {
  ASSERT_TRUE(nav.Build(0, NavTestLevels::BridgeAndIsland()));
  struct Case {
    const char* what;
    Vector3 source;
    float maxDistance;
    bool hit;
    Vector3 expected;  // checked to 0.25 when hit
  };
  // The limit is a straight-line distance from the source: from x = -11 the edge at -9.6 is 1.4
  // away, inside 2.0 but beyond 1.0. In the gap the platforms' meshes begin near x = -2.4 and 2.4,
  // too far for 1.0.
  const Case cases[] = {
      {"on the floor", {-6, 0, 0}, 0.5f, true, {-6, 0, 0}},
      {"above the floor", {-6, 1.5f, 0}, 2.0f, true, {-6, 0, 0}},
      {"too far above", {-6, 3.0f, 0}, 2.0f, false, {}},
      // Edges are eroded by the 0.4 radius: the platform's mesh ends near x = -9.6.
      {"beside an edge", {-11.0f, 0, 0}, 2.0f, true, {-9.6f, 0, 0}},
      {"beside an edge, out of reach", {-11.0f, 0, 0}, 1.0f, false, {}},
      {"in the gap under the bridge's side", {0, 0, 0}, 1.0f, false, {}},
      {"far from everything", {0, 0, 100}, 5.0f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    hit.hit = !c.hit;  // must be overwritten either way
    EXPECT_EQ(nav.SamplePosition(c.source, hit, c.maxDistance), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    // Measured from the returned point, not the expected one, so the tolerance can be far tighter
    // than the position's.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_EQ(hit.agentType, 0);
  }
}

TEST_F(NavMeshBuildTest, SamplingAllAgentTypesTakesTheNearestMesh) {
  ASSERT_TRUE(nav.Build(0, NavTestLevels::BridgeAndIsland()));
  ASSERT_TRUE(nav.Build(1, NavTestLevels::BridgeAndIsland()));
  NavMeshHit hit;
  // The wide type's edge lies 0.4 further in, so the slim type's mesh is nearer.
  ASSERT_TRUE(nav.SamplePosition({-11, 0, 0}, hit, 3.0f));
  EXPECT_EQ(hit.agentType, 0);
  // The last argument keeps the sample on type 1 although type 0 is nearer: the wide edge is at
  // -10 + 0.8 = -9.2, so 1.8 away against 1.4.
  ASSERT_TRUE(nav.SamplePosition({-11, 0, 0}, hit, 3.0f, 1));
  EXPECT_EQ(hit.agentType, 1);
  EXPECT_NEAR(hit.position.x, -9.2f, 0.25f);
}

TEST_F(NavMeshBuildTest, NothingWalkableFailsLoudlyAndLeavesNoMesh) {
  // A good mesh has to exist first, so that the failed build is seen to remove it: the generation
  // returns to 0 and a point that was on the floor no longer hits.
  ASSERT_TRUE(nav.Build(0, NavTestLevels::BridgeAndIsland()));
  NavInputGeometry wall;
  wall.AddTriangle({0, 0, 0}, {0, 5, 0}, {5, 0, 0});  // vertical: too steep to stand on
  EXPECT_FALSE(nav.Build(0, wall));
  EXPECT_FALSE(nav.HasNavMesh(0));
  EXPECT_EQ(nav.MeshGeneration(0), 0u);
  NavMeshHit hit;
  EXPECT_FALSE(nav.SamplePosition({-6, 0, 0}, hit, 1.0f));
  EXPECT_TRUE(log.Contains(
      "[error] navigation mesh for agent type 0 \"Slim\" not built: no walkable surface in the geometry"));

  EXPECT_FALSE(nav.Build(0, NavInputGeometry{}));
  EXPECT_TRUE(log.Contains("[error] navigation mesh for agent type 0 \"Slim\" not built: no geometry to build on"));
  EXPECT_FALSE(nav.Build(2, NavTestLevels::BridgeAndIsland()));
  EXPECT_TRUE(log.Contains("[error] navigation mesh: no agent type 2 (the settings have 2)"));
}

TEST_F(NavMeshBuildTest, UpsideDownFloorsAreNotWalkable) {
  NavInputGeometry up, down;
  // Winding decides which side is up: the edges (0, 0, 10) x (10, 0, 0) give the normal (0, 100,
  // 0), and the swapped corners of the other triangle give (0, -100, 0).
  up.AddTriangle({0, 0, 0}, {0, 0, 10}, {10, 0, 0});
  down.AddTriangle({0, 0, 0}, {10, 0, 0}, {0, 0, 10});
  EXPECT_TRUE(nav.Build(0, up));
  EXPECT_FALSE(nav.Build(0, down));
}

TEST(NavigationSettingsTest, BrokenSettingsAreRefusedWithFileAndPath) {
  RegisterNavTypes();
  AssetDatabase db;
  // One load gathers all three mistakes. The slope of 90 and the voxel size of 0 are the excluded
  // limits themselves.
  EXPECT_FALSE(db.LoadTexts({{"settings/NavigationSettings", R"({
    "$type": "NavigationSettings",
    "agentTypes": [ { "name": "A", "radius": 0.5 }, { "name": "B", "radius": -1, "maxSlope": 90 } ],
    "voxelSize": 0
  })"}}));
  const std::vector<std::string> expected = {
      "settings/NavigationSettings.json: $.agentTypes[1].radius: expected a number > 0, got -1",
      "settings/NavigationSettings.json: $.agentTypes[1].maxSlope: expected degrees from 0 to below 90, got 90",
      "settings/NavigationSettings.json: $.voxelSize: expected a number > 0, got 0",
  };
  EXPECT_EQ(db.Errors(), expected);

  AssetDatabase unknown;
  EXPECT_FALSE(unknown.LoadTexts({{"settings/NavigationSettings",
                                   R"({ "$type": "NavigationSettings", "agentTypes": [ { "radios": 1 } ] })"}}));
  // A misspelt key is an error, not ignored. The size is asserted because the next line reads
  // element 0.
  ASSERT_EQ(unknown.Errors().size(), 1u);
  EXPECT_NE(unknown.Errors()[0].find("$.agentTypes[0].radios"), std::string::npos) << unknown.Errors()[0];
}

TEST(NavigationSettingsTest, SystemFallsBackToDefaultsOnBrokenSettings) {
  LogCapture log;
  NavigationSettings broken;
  broken.SetIdentity("Bad", "settings/Bad");
  broken.agentTypes.clear();
  NavigationSystem nav(&broken);
  EXPECT_EQ(nav.AgentTypeCount(), 1);
  EXPECT_TRUE(log.Contains(
      "[error] navigation settings settings/Bad: agentTypes: expected at least one agent type, got none; using the "
      "defaults"));
}

TEST(NavigationSettingsTest, ShippedSettingsLoadWithTwoAgentTypes) {
  RegisterNavTypes();
  AssetDatabase db;
  ASSERT_TRUE(db.LoadTexts({{"settings/NavigationSettings", ShippedText("settings/NavigationSettings")}}))
      << db.Errors()[0];
  const auto* s = db.Get<NavigationSettings>("settings/NavigationSettings");
  ASSERT_NE(s, nullptr);
  ASSERT_GE(s->agentTypes.size(), 2u);
  EXPECT_TRUE(s->IsValid());
}

}  // namespace
