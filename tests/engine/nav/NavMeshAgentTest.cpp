/*
 * Walks navigation agents over a level with two platforms, a bridge between them and an island out
 * of reach, and checks the paths, states and messages they give. An agent must be placed on a mesh
 * by Warp before SetDestination can plan; after that it only reports where to steer, and the tests
 * move its node themselves. The system holds a slot for each agent, reached by a handle, so tests
 * also cover rebuilding the mesh, switching agent type, destroying agents and having no system at
 * all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/support/SceneFixture.h"

namespace {

// WEST and EAST face each other across the gap, and the bridge lies off the straight line between
// them, so a path from one to the other has to bend.
constexpr Vector3 WEST{-6, 0, 0};
constexpr Vector3 EAST{6, 0, 0};
constexpr Vector3 ISLAND{23, 0, 0};

class NavMeshAgentTest : public SceneFixture {
 protected:
  // EXPECT and not ASSERT, because a constructor cannot use the return inside ASSERT. The level is
  // declared last but is already built when this body runs.
  NavMeshAgentTest() { EXPECT_TRUE(nav.Build(0, level)); }

  NavMeshAgent* MakeAgent(Vector3 at) {
    Node* n = MakeNode("Walker");
    n->transform.SetPosition(at);
    auto* agent = n->AddComponent<NavMeshAgent>();
    // Setting the node's position alone does not put the agent on the mesh; the warp does.
    EXPECT_TRUE(agent->Warp(at));
    return agent;
  }

  NavigationSettings settings = NavTestLevels::TwoAgentTypes();
  NavigationSystem nav{&settings};
  NavInputGeometry level = NavTestLevels::BridgeAndIsland();
};

// Corners of the agent's path, read by walking its node onto each steering target in turn.
std::vector<Vector3> WalkCorners(NavMeshAgent& agent) {
  std::vector<Vector3> corners;
  // Moves the node as it goes and leaves it on the last corner, so anything measured from the
  // start must be read beforehand. The limit ends the walk if the targets never settle.
  for (int i = 0; i < 32; ++i) {
    const Vector3 c = agent.SteeringTarget();
    // At the end of the path the target stays the same, and a repeat therefore means that the last
    // corner is already listed.
    if (!corners.empty() && corners.back() == c) break;
    corners.push_back(c);
    agent.node().transform.SetPosition(c);
  }
  return corners;
}

TEST_F(NavMeshAgentTest, PathAcrossTheBridgeTurnsAtItsCorners) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(EAST));
  EXPECT_TRUE(agent->HasPath());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE);
  EXPECT_FALSE(agent->IsPathStale());
  EXPECT_NEAR(agent->Destination().x, EAST.x, 0.1f);
  // Read now, while the node is still at the start, to compare with the length walked below.
  const float remaining = agent->RemainingDistance();

  // The straight line crosses the gap; the path bends up to the bridge first.
  const std::vector<Vector3> corners = WalkCorners(*agent);
  ASSERT_GE(corners.size(), 3u);
  // The first corner is on the west side of the gap and already level with the bridge.
  EXPECT_LT(corners[0].x, -1.5f);
  EXPECT_GE(corners[0].z, 3.0f);
  EXPECT_NEAR(corners.back().x, EAST.x, 0.1f);
  EXPECT_NEAR(corners.back().z, EAST.z, 0.1f);
  // Every leg over the gap (x in [-2, 2]) runs on the bridge (z in [3, 5]).
  Vector3 from = WEST;
  float length = 0.0f;
  for (const Vector3& c : corners) {
    // Samples each leg about every twentieth of its length, since two corners on the bridge would
    // not show a leg that cuts over the gap.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      const Vector3 p = Vector3::Lerp(from, c, t);
      // Stays 0.1 inside the gap's edges, so a corner right on the rim is not judged.
      if (p.x > -1.9f && p.x < 1.9f) {
        EXPECT_GE(p.z, 3.0f) << "at x " << p.x;
        EXPECT_LE(p.z, 5.0f) << "at x " << p.x;
      }
    }
    length += Vector3::Distance(from, c);
    from = c;
  }
  EXPECT_GT(length, 14.0f) << "longer than the straight 12 units";
  // The distance reported at the start must be the sum of the legs along the bend, not the
  // straight line to the goal.
  EXPECT_NEAR(remaining, length, 0.05f);
}

TEST_F(NavMeshAgentTest, SteeringTargetIsTheNextCornerAsTheNodeWalks) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(EAST));
  Transform& t = agent->node().transform;
  const Vector3 first = agent->SteeringTarget();

  // Halfway to the first corner it still heads there, and the remaining distance shrinks.
  const float before = agent->RemainingDistance();
  t.SetPosition(Vector3::Lerp(WEST, first, 0.5f));
  EXPECT_EQ(agent->SteeringTarget(), first);
  // Half of the first leg has been walked, so half its length comes off.
  EXPECT_NEAR(agent->RemainingDistance(), before - Vector3::Distance(WEST, first) * 0.5f, 2e-3f);

  // Reaching it turns the target to the next corner.
  t.SetPosition(first);
  const Vector3 second = agent->SteeringTarget();
  EXPECT_GT(Vector3::Distance(second, first), 0.5f);

  // Overshooting a corner along its leg counts as passing it.
  t.SetPosition(second + (second - first).Normalized() * 0.3f);
  EXPECT_NE(agent->SteeringTarget(), second);

  // Walked out, the target is the destination and nothing remains.
  WalkCorners(*agent);
  EXPECT_NEAR(agent->SteeringTarget().x, EAST.x, 0.1f);
  t.SetPosition(EAST);
  // The mesh lies within a voxel's height (0.1) of the ground the node stands on.
  EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 0.15f);
  // The height difference between mesh and ground can keep the remaining distance above zero, so
  // the stopping distance has to cover it for the agent to arrive.
  agent->SetStoppingDistance(0.15f);
  EXPECT_TRUE(agent->HasArrived());
}

TEST_F(NavMeshAgentTest, ClearStraightLineIsASingleCorner) {
  NavMeshAgent* agent = MakeAgent(WEST);
  const Vector3 near{-4, 0, 2};
  ASSERT_TRUE(agent->SetDestination(near));
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE);
  // Nothing stands between the two points, so the first corner is already the end of the path.
  EXPECT_EQ(agent->SteeringTarget(), agent->Destination());
  EXPECT_NEAR(agent->SteeringTarget().x, near.x, 0.05f);
  EXPECT_NEAR(agent->SteeringTarget().z, near.z, 0.05f);
  // With a single leg the remaining distance is simply the straight line from the agent's own
  // position.
  EXPECT_NEAR(agent->RemainingDistance(), Vector3::Distance(agent->NextPosition(), agent->Destination()), 1e-4f);
}

TEST_F(NavMeshAgentTest, NextPositionSetByTheOwnerDrivesSteeringUntilTheNodeMoves) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(EAST));
  const Vector3 first = agent->SteeringTarget();
  // The owner tells the agent where it is without moving the node, and steering goes on from there
  // as if the first corner had been reached.
  agent->SetNextPosition(first);
  EXPECT_EQ(agent->NextPosition(), first);
  EXPECT_NE(agent->SteeringTarget(), first);
  // The node never moved: the agent did not touch it.
  EXPECT_EQ(agent->node().transform.Position(), WEST);
}

TEST_F(NavMeshAgentTest, UnreachableIslandGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(ISLAND));
  EXPECT_TRUE(agent->HasPath());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_PARTIAL);
  // The last corner is on the east platform's far edge.
  const Vector3 end = WalkCorners(*agent).back();
  // Between 9.3 and 9.9, far short of the island at x = 23.
  EXPECT_NEAR(end.x, 9.6f, 0.3f);
  EXPECT_NEAR(end.z, 0.0f, 0.5f);
}

TEST_F(NavMeshAgentTest, RebuildMakesThePathStaleUntilPlannedAgain) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(EAST));
  ASSERT_FALSE(agent->IsPathStale());

  // The same level is built again, so only the rebuild itself can make the path stale.
  ASSERT_TRUE(nav.Build(0, level));
  EXPECT_TRUE(agent->IsPathStale());
  // The old path is still there to follow; the stale flag is what tells the owner to plan again.
  EXPECT_TRUE(agent->HasPath());
  EXPECT_TRUE(agent->IsOnNavMesh()) << "the agent finds its place on the new mesh";

  ASSERT_TRUE(agent->SetDestination(EAST));
  EXPECT_FALSE(agent->IsPathStale());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE);
}

TEST_F(NavMeshAgentTest, WarpingOffTheMeshLeavesAnAgentThatCannotPlan) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(EAST));

  // A failed warp does not keep the old place: the agent is off the mesh and its path is gone.
  EXPECT_FALSE(agent->Warp({0, 0, -20}));
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_FALSE(agent->SetDestination(EAST));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_TRUE(log.Contains(
      "[warning] SetDestination can only be called on an active agent placed on a navigation mesh (Walker)"))
      << (log.Lines().empty() ? "" : log.Lines().back());

  // Back on the mesh everything works again.
  EXPECT_TRUE(agent->Warp(WEST + Vector3{0, 0.5f, 0}));
  // The warp was given a point 0.5 above the platform.
  EXPECT_NEAR(agent->NextPosition().y, 0.0f, 0.15f) << "warp snaps onto the mesh";
  EXPECT_TRUE(agent->SetDestination(EAST));
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheMeshUntilWarpedAgain) {
  NavMeshAgent* agent = MakeAgent(WEST);
  ASSERT_TRUE(agent->SetDestination(EAST));
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  // While disabled the agent can't be placed, even at a point that is on the mesh.
  EXPECT_FALSE(agent->Warp(WEST));
  agent->SetEnabled(true);
  // Enabling does not bring back the old place; the owner has to warp the agent again.
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->Warp(WEST));
  EXPECT_TRUE(agent->SetDestination(EAST));
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsAnInvalidPath) {
  NavMeshAgent* agent = MakeAgent(WEST);
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE) << "an agent never given a path";
  EXPECT_FALSE(agent->SetDestination({0, 0, -40}));
  // The invalid status is how a caller tells a failed plan from no plan, since HasPath is false
  // for both.
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_INVALID);
  EXPECT_FALSE(agent->HasPath());
  agent->ResetPath();
  // Resetting also forgets the failure and gives the status of an agent that never planned.
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE);
}

// The one-look state against the separate queries, through an agent's life: no path, a
// fresh path, halfway along it, past a corner, on a rebuilt mesh, and an invalid plan.
TEST_F(NavMeshAgentTest, StateAnswersAsTheSeparateQueries) {
  NavMeshAgent* agent = MakeAgent(WEST);
  Transform& t = agent->node().transform;
  // Each step starts from what the one before it left, so their order matters: the halfway and
  // corner moves need the path planned before them, and the rebuild needs one to make stale.
  const std::vector<std::pair<const char*, std::function<void()>>> moments = {
      {"no path", [] {}},
      {"planned", [&] { ASSERT_TRUE(agent->SetDestination(EAST)); }},
      {"halfway", [&] { t.SetPosition(Vector3::Lerp(WEST, agent->SteeringTarget(), 0.5f)); }},
      {"past a corner", [&] { t.SetPosition(agent->SteeringTarget() + Vector3{0.05f, 0, 0}); }},
      {"rebuilt", [&] { ASSERT_TRUE(nav.Build(0, level)); }},
      {"invalid", [&] { EXPECT_FALSE(agent->SetDestination({0, 0, -40})); }},
  };
  for (const auto& [name, happen] : moments) {
    SCOPED_TRACE(name);
    happen();
    // State is taken first and compared exactly, floats included, so the two ways of asking may
    // not differ even by rounding.
    const NavAgentState s = agent->State();
    EXPECT_EQ(s.hasPath, agent->HasPath());
    EXPECT_EQ(s.status, agent->PathStatus());
    EXPECT_EQ(s.pathStale, agent->IsPathStale());
    EXPECT_EQ(s.remainingDistance, agent->RemainingDistance());
    EXPECT_EQ(s.steeringTarget, agent->SteeringTarget());
    EXPECT_EQ(s.destination, agent->Destination());
  }
}

TEST_F(NavMeshAgentTest, AgentTypeChoosesTheMesh) {
  NavMeshAgent* agent = MakeAgent(WEST);
  // The agent was on the mesh of type 0; changing the type takes it off, and a mesh for type 1 has
  // to exist before it can be placed again.
  agent->SetAgentTypeIndex(1);
  EXPECT_FALSE(agent->IsOnNavMesh()) << "type 1 has no mesh yet";
  EXPECT_FALSE(agent->Warp(WEST));
  ASSERT_TRUE(nav.Build(1, level));
  EXPECT_TRUE(agent->Warp(WEST));
  EXPECT_TRUE(agent->SetDestination(EAST));

  agent->SetAgentTypeIndex(5);
  // The settings hold types 0 and 1 only. An unknown index is refused and the agent keeps the type
  // it had.
  EXPECT_EQ(agent->AgentTypeIndex(), 1);
  EXPECT_TRUE(log.Contains(
      "[error] NavMeshAgent on Walker: no agent type 5 in the navigation settings; keeping type 1"));
}

TEST_F(NavMeshAgentTest, AnAgentTakesItsSlotAsItIsMadeNotOnFirstUse) {
  Node* n = MakeNode("Sleeper");
  auto* agent = n->AddComponent<NavMeshAgent>();
  // Counted before any query or warp, so adding the component is enough to take the slot.
  EXPECT_EQ(nav.AgentCount(), 1);
  EXPECT_NE(nav.Resolve(agent->Handle()), nullptr);
  // Moved after the slot was taken and before the first query, so a position stored at creation
  // would be out of date.
  n->transform.SetPosition(EAST);
  EXPECT_EQ(agent->NextPosition(), EAST) << "the slot follows its node from the first use on";
}

TEST_F(NavMeshAgentTest, DestroyedAgentsGiveTheirSlotBack) {
  NavMeshAgent* agent = MakeAgent(WEST);
  EXPECT_EQ(nav.AgentCount(), 1);
  // Kept from before the destroy, since the agent can't be asked afterwards.
  const NavAgentHandle old = agent->Handle();
  scene->Destroy(agent->node());
  Step();
  EXPECT_EQ(nav.AgentCount(), 0);
  EXPECT_EQ(nav.Resolve(old), nullptr);
  NavMeshAgent* next = MakeAgent(EAST);
  // The new agent may get the same slot, so a handle has to tell one owner of a slot from the
  // next, or old handles would reach a stranger.
  EXPECT_EQ(nav.Resolve(old), nullptr) << "a reused slot does not answer to the old handle";
  EXPECT_NE(nav.Resolve(next->Handle()), nullptr);
}

TEST(NavMeshAgentWithoutSystemTest, AnswersAsOffTheMeshAndSaysWhy) {
  // Declared before the scene, so it is still capturing while the scene is destroyed.
  LogCapture log;
  Scene scene;
  Node* n = scene.CreateNode("Lost");
  auto* agent = n->AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->Warp({0, 0, 0}));
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_INVALID);
  const NavAgentState s = agent->State();
  EXPECT_FALSE(s.hasPath);
  EXPECT_EQ(s.status, NavMeshPathStatus::PATH_INVALID);
  // With nowhere to steer the target is the node's own position, so an owner that follows it stays
  // where it is.
  EXPECT_EQ(s.steeringTarget, n->transform.Position());
  // Several calls above needed the system, yet the message comes once and does not flood the log.
  EXPECT_EQ(log.Count("[error] NavMeshAgent on Lost: no navigation system"), 1u);
}

}  // namespace

namespace {

TEST(NavMeshAgentWithoutSystemTest, TypeFromDataIsCheckedWhenASystemFirstServesIt) {
  LogCapture log;
  Scene scene;
  auto* agent = scene.CreateNode("Loaded")->AddComponent<NavMeshAgent>();
  agent->SetAgentTypeIndex(3);  // as a template load does, before any system exists
  // Without a system there are no settings to check the index against, so it is kept in silence
  // for now.
  EXPECT_TRUE(log.Lines().empty());

  NavigationSettings settings = NavTestLevels::TwoAgentTypes();
  // Never handed to the scene or the agent, yet the warp below reaches it. Declared after the
  // scene, it is destroyed first, while the agent still exists.
  NavigationSystem nav(&settings);
  ASSERT_TRUE(nav.Build(0, NavTestLevels::BridgeAndIsland()));
  EXPECT_TRUE(agent->Warp(WEST));
  // The check comes with the first use. Type 3 was never a working type to go back to, so the
  // agent falls to type 0, the one with a mesh here, and the warp succeeds.
  EXPECT_EQ(agent->AgentTypeIndex(), 0);
  EXPECT_TRUE(log.Contains("[error] NavMeshAgent on Loaded: no agent type 3 in the navigation settings; using type 0"));
}

}  // namespace
