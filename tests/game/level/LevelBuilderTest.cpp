/*
 * Builds levels from small fixture templates and checks how the parts meet, how they are linked
 * and whether agents can cross them. The fixture loads the texts into an asset database, sets up
 * two agent types and offers Build, which hands a chosen list of templates to the level builder.
 * The tests then follow the result as a chain: start piece, section, joining piece, and so on to
 * the finish piece. The level definition and the seeded random generator are shared by the builds
 * of one test, so repeated builds differ in their mirroring.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/level/BGBuilding.h"
#include "game/level/LevelBuilder.h"
#include "game/level/RegisterLevelTypes.h"
#include "tests/game/level/LevelFixtures.h"
#include "tests/support/SceneFixture.h"

namespace {

// Compares axis by axis, so rounding within 1e-4 passes and a failure shows which axis is off.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class LevelBuilderTest : public SceneFixture {
 protected:
  LevelBuilderTest() {
    // The texts name their component types, so the types have to be registered before LoadTexts.
    RegisterDataTypes();
    RegisterPhysicsTypes();
    RegisterLevelTypes();
    EXPECT_TRUE(db.LoadTexts(LevelFixtures::Files())) << ::testing::PrintToString(db.Errors());
    def = db.Get<CoreDef>("t/Core");
    // The order matters: tests address these entries by index, 0 for Enemy and 1 for Follower.
    settings.agentTypes = {NavAgentType{"Enemy", 0.4f, 2.0f, 0.4f, 45.0f},
                           NavAgentType{"Follower", 0.3f, 1.5f, 0.4f, 45.0f}};
    nav = std::make_unique<NavigationSystem>(&settings);
  }

  BuiltLevel Build(const std::vector<Ref<Section>>& templates, bool mirror = true) {
    // The definition is reused between calls, so the flag is written each time and never left over
    // from an earlier build.
    level.allowMirrorSections = mirror;
    return LevelBuilder::CreateAllSection(*def, &level, templates, *parent, random);
  }
  // Entry and exit markers of a placed section, as the player walks it.
  static std::pair<Vector3, Vector3> Way(const Section& s) {
    // A negative z scale swaps the two ends. In SectionA the markers stand at z 0 and 10; scaled
    // by -1 they lie at 0 and -10, so a player walking towards +z meets sectionEnd first.
    // Mirroring in x only moves the markers sideways and needs no swap.
    const bool alongZ = s.transform().LocalScale().z < 0.0f;
    const Vector3 in = s.sectionStart->transform.Position();
    const Vector3 out = s.sectionEnd->transform.Position();
    return alongZ ? std::pair{out, in} : std::pair{in, out};
  }

  AssetDatabase db;
  const CoreDef* def = nullptr;
  LevelDef level;
  NavigationSettings settings;
  // Built from the address of settings, so it is declared after it and destroyed before it.
  std::unique_ptr<NavigationSystem> nav;
  // The fixed seed makes the mirrorings the same on each run of the tests.
  Random random{11};
  Node* parent = MakeNode("Dynamic");
};

TEST_F(LevelBuilderTest, PiecesAndMirroredSectionsMeetAtTheirMarkers) {
  const std::vector<Ref<Section>> run{def->sections[0], def->sections[1], def->sections[0]};
  std::set<std::pair<bool, bool>> mirrorings;
  // Twelve builds of three sections give 36 chances to see the four combinations of x and z
  // mirroring.
  for (int build = 0; build < 12; ++build) {
    BuiltLevel built = Build(run);
    ASSERT_EQ(built.sections.size(), 3u);
    EXPECT_EQ(built.levelRoot->Name(), "Level");
    EXPECT_EQ(built.sections[1]->Name(), "SectionB") << "instances carry the template's name";
    // Carries the end of the latest joining piece through the loop; the next section has to begin
    // exactly there.
    Vector3 lastEnd = built.startTrans->end->transform.Position();
    ExpectNear(built.startTrans->start->transform.Position(), {}, "the start piece begins at the origin");
    for (const Ref<Section>& ref : built.sections) {
      Section& s = *ref;
      const Vector3 scale = s.transform().LocalScale();
      EXPECT_EQ(scale.y, 1.0f);
      mirrorings.insert({scale.x < 0.0f, scale.z < 0.0f});
      auto [in, out] = Way(s);
      ExpectNear(in, lastEnd, "a section starts where the piece before it ends");
      SectionTransition& next = *s.endTransition;
      ExpectNear(next.start->transform.Position(), out, "the next piece starts where the section is left");
      EXPECT_EQ(next.transform().LocalScale().x, 1.0f) << "pieces are never mirrored";
      lastEnd = next.end->transform.Position();
    }
    EXPECT_EQ(built.sections[1]->startTransition, built.sections[0]->endTransition);
    EXPECT_EQ(built.finalTrans, built.sections[2]->endTransition);
    // Removes the level before the next build, so that runs do not pile up under the same parent.
    Destroy(built.levelRoot.Get());
    Step();
  }
  EXPECT_EQ(mirrorings.size(), 4u) << "every combination of the two coins came up";
}

TEST_F(LevelBuilderTest, OneSectionRunWithoutMirroringDrawsNothingAndOpensOnlyTheStartPiece) {
  // A copy taken before the build gives the same next number as the original only if the builder
  // drew nothing.
  Random untouched = random;
  BuiltLevel built = Build({def->sections[1]}, false);
  ASSERT_EQ(built.sections.size(), 1u);
  Section& s = *built.sections[0];
  ExpectNear(s.transform().LocalScale(), Vector3::One(), "not mirrored");
  EXPECT_EQ(s.startTransition, built.startTrans);
  EXPECT_EQ(s.endTransition, built.finalTrans);
  EXPECT_EQ(built.levelRoot->ChildCount(), 3u) << "start piece, section, finish piece";
  EXPECT_EQ(random.NextInt(), untouched.NextInt()) << "no mirror coin was tossed";

  SectionTransition& start = *built.startTrans;
  SectionTransition& finish = *built.finalTrans;
  // Entry and exit are the barriers: a node is active while its side is closed. The start piece is
  // open towards the section and stays shut behind the player.
  EXPECT_EQ(start.state, SectionTransition::State::OPENED_EXIT);
  EXPECT_FALSE(start.target->ActiveSelf());
  EXPECT_TRUE(start.entry->ActiveSelf());
  EXPECT_FALSE(start.exit->ActiveSelf());
  EXPECT_EQ(finish.state, SectionTransition::State::CLOSED);
  EXPECT_FALSE(finish.target->ActiveSelf());
  EXPECT_TRUE(finish.entry->ActiveSelf() && finish.exit->ActiveSelf());
  EXPECT_FALSE(finish.completeFxCont->ActiveSelf());
  // Opening the closed finish piece lets the player in: the entry barrier goes, the target appears
  // and the exit stays shut.
  finish.Open();
  EXPECT_EQ(finish.state, SectionTransition::State::OPENED_ENTRY);
  EXPECT_TRUE(finish.target->ActiveSelf());
  EXPECT_FALSE(finish.entry->ActiveSelf());
  EXPECT_TRUE(finish.exit->ActiveSelf());
  finish.Next();
  finish.Complete();
  EXPECT_FALSE(finish.target->ActiveSelf());
  EXPECT_TRUE(finish.completeFxCont->ActiveSelf());
}

TEST_F(LevelBuilderTest, SpawnGroupsFillTheirSlotsAndSpawnPointsComeFromTheWaveOrTheWholeSection) {
  BuiltLevel built = Build({def->sections[0], def->sections[1]});
  Section& a = *built.sections[0];
  Node* slot = a.node().Find("Slot");
  std::vector<AISpawnGroup*> groups;
  a.node().GetComponentsInChildren(groups);
  ASSERT_EQ(groups.size(), 1u);
  // The group becomes a child of the section itself, not of the slot that marks its place.
  EXPECT_EQ(groups[0]->node().Parent(), &a.node());
  // Mirroring is allowed in this build, so the expected place is read from the slot and not
  // written as the template's 2, 0, 7.
  ExpectNear(groups[0]->transform().Position(), slot->transform.Position(), "the group stands on its slot");
  EXPECT_EQ(a.GetSpawnPosList(0).size(), 2u) << "wave 0 holds P0 and P1";
  // Four points: P0 and P1 of the wave plus G0 and G1 of the spawn group.
  EXPECT_EQ(a.GetSpawnPosList(1).size(), 4u) << "no wave 1: the whole section, group points included";
  EXPECT_TRUE(a.HasWaves());
  Section& b = *built.sections[1];
  EXPECT_FALSE(b.HasWaves());
  ASSERT_EQ(b.GetSpawnPosList(0).size(), 1u) << "the hidden point is left out";
  EXPECT_EQ(b.GetSpawnPosList(0)[0]->Name(), "P0");
}

TEST_F(LevelBuilderTest, BothNavigationMeshesLetAnAgentWalkFromTheStartPieceToTheFinish) {
  BuiltLevel built = Build({def->sections[0], def->sections[1], def->sections[0]});
  // No step runs in between, so both meshes must be ready when Build returns.
  ASSERT_TRUE(nav->HasNavMesh(0));
  ASSERT_TRUE(nav->HasNavMesh(1));
  const Vector3 from = built.startTrans->playerStart->transform.Position();
  const Vector3 to = built.finalTrans->target->transform.Position();
  for (int agentType : {0, 1}) {
    Node* walker = MakeNode("Walker");
    walker->transform.SetPosition(from);
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->SetAgentTypeIndex(agentType);
    ASSERT_TRUE(agent->Warp(from)) << "agent type " << agentType;
    ASSERT_TRUE(agent->SetDestination(to));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PATH_COMPLETE) << "agent type " << agentType;
    EXPECT_NEAR(agent->Destination().x, to.x, 0.2f);
    EXPECT_NEAR(agent->Destination().z, to.z, 0.2f);
    // A path cannot be shorter than the distance in z. The parts are 6, 10, 6, 8, 6, 10 and 6
    // long, so the player starts at z 1 and the target stands at 49; the path must exceed 48 less
    // 0.5 of slack.
    EXPECT_GT(agent->RemainingDistance(), to.z - from.z - 0.5f);
  }
}

TEST_F(LevelBuilderTest, HiddenBuildingsComeBack) {
  BuiltLevel built = Build({def->sections[1]});
  std::vector<BGBuilding*> buildings;
  // The second argument includes inactive nodes; without it FarBuilding, hidden in its template,
  // would be missed.
  built.levelRoot->GetComponentsInChildren(buildings, true);
  ASSERT_EQ(buildings.size(), 2u);
  LevelBuilder::SetBuildingsVisible(*built.levelRoot, false);
  for (auto* b : buildings) EXPECT_FALSE(b->node().ActiveSelf());
  // Shows both buildings, even the one that was hidden to begin with: the earlier state is not
  // restored.
  LevelBuilder::SetBuildingsVisible(*built.levelRoot, true);
  for (auto* b : buildings) EXPECT_TRUE(b->node().ActiveSelf());
}

}  // namespace
