// The bot on small scripted levels: its touches go through the input system and the input
// controller like a finger's. It walks around a wall onto the open finish target, keeps off a
// trap's button on its way, and goes after an enemy on the floor below the block it stands on.
#include <algorithm>
#include <cmath>

#include "engine/nav/NavigationSystem.h"
#include "game/actors/AI.h"
#include "game/actors/Trap.h"
#include "game/actors/TrapTrigger.h"
#include "game/level/Section.h"
#include "game/level/SectionTransition.h"
#include "tests/game/actors/PlayerSceneFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

// An open floor with the finish ahead of the player; the test adds what stands in between.
class AutoplayFloorTest : public PlayerSceneFixture {
 protected:
  AutoplayFloorTest() { Platform("Floor", {0, 0, 5}, {8, 1, 14}); }  // x in [-4, 4], z in [-2, 12]

  // Once the level's pieces are in place: the player at `start`, the section and its finish,
  // the navigation mesh and the bot.
  void Begin(Vector3 start) {
    FinalTarget* target = Target("Target", {0, 0.5f, 9}, {2, 1, 2});
    StartRun();
    Hero().transform().SetPosition(start);
    section = MakeNode("Section")->AddComponent<Section>();
    Node* end = MakeNode("End");
    end->SetActive(false);
    finish = end->AddComponent<SectionTransition>();
    finish->target = &target->node();
    end->SetActive(true);
    section->endTransition = finish;
    core->currentLevel = {section};
    core->levelRoot = &scene->Root();
    Hero().onReachTarget.Subscribe([this] { core->EndSection(); });
    ASSERT_TRUE(nav.BuildFromColliders(0, scene->Root()));
    bot = AutoplayBot::AddTo(*scene, input);
    bot->core = core;
  }

  bool Ended() const { return core->GameStateMachine.CurrentState == &core->GS_SECTION_ENDING; }

  NavigationSystem nav;
  Section* section = nullptr;
  SectionTransition* finish = nullptr;
  AutoplayBot* bot = nullptr;
};

TEST_F(AutoplayFloorTest, WaitsWhileTheFinishIsClosedThenWalksAroundTheWallOntoIt) {
  Node* wall = MakeNode("Wall");
  wall->transform.SetPosition({0, 0.75f, 4});
  wall->AddComponent<BoxCollider>()->SetSize({4, 1.5f, 0.6f});
  Begin({0, 0, 0});
  Step(60);
  EXPECT_EQ(bot->LastIntent().kind, BotIntent::Kind::IDLE);
  EXPECT_FALSE(Hero().Moving) << "the section is not clear: the finger stays up";
  EXPECT_LT(Hero().transform().Position().z, 0.5f);

  finish->Open();  // the section is clear
  float widest = 0.0f;
  for (int i = 0; i < 900 && !Ended(); ++i) {
    Step(1);
    widest = std::max(widest, std::abs(Hero().transform().Position().x));
  }
  ASSERT_TRUE(Ended()) << "stuck at " << Hero().transform().Position().x << ", " << Hero().transform().Position().z;
  EXPECT_GT(Hero().transform().Position().z, 7.0f) << "ended on the target";
  EXPECT_GT(widest, 2.0f) << "the way led around the wall";
  EXPECT_FALSE(Hero().Dead);
}

TEST_F(AutoplayFloorTest, WalksRoundATrapButtonOnTheWayToTheFinish) {
  Node* door = MakeNode("Door");
  Trap* trap = door->AddComponent<Trap>();
  Node* button = MakeNode("Button");
  button->SetActive(false);
  button->transform.SetPosition({0, 0, 4.5f});
  auto* volume = button->AddComponent<BoxCollider>();
  volume->SetSize({1.6f, 1, 1.6f});
  volume->SetCenter({0, 0.5f, 0});
  volume->SetTrigger(true);
  button->AddComponent<TrapTrigger>()->trap = trap;
  button->SetActive(true);
  Begin({0, 0, 0});

  finish->Open();
  for (int i = 0; i < 900 && !Ended(); ++i) Step(1);
  EXPECT_TRUE(Ended()) << "stuck at " << Hero().transform().Position().x << ", " << Hero().transform().Position().z;
  EXPECT_LT(trap->lastTrigger, 0.0f) << "the button lay on the straight way and was stepped on";
}

TEST_F(AutoplayFloorTest, GoesAfterAnEnemyOnTheFloorBelowTheBlockItStandsOn) {
  Platform("Block", {0, 0, 0}, {2, 2, 2})->transform().SetPosition({0, 0, 0});  // its top at y = 1
  Character* enemy = MakeCharacter("Enemy", {2.5f, 0, 0}, [](Character& ch) {
    ch.node().SetLayer(10);
    ch.node().AddComponent<AI>();
  }, false);
  Begin({0, 1, 0});
  core->CurrentAIs.push_back(enemy->node().GetComponent<AI>());

  Step(30);
  EXPECT_EQ(bot->LastView().enemies.size(), 1u) << "an enemy a block below is not falling";
  EXPECT_EQ(bot->LastIntent().goal, BotIntent::Goal::ENEMY);
}

// Squeezed between a tower and the floor's edge, the way away from the edge runs into the
// tower; holding that way for ever is the soak's dead end.
TEST_F(AutoplayFloorTest, LeavesTheGapBetweenATowerAndTheEdgeForTheFinish) {
  Node* tower = MakeNode("Tower");
  tower->transform.SetPosition({3.15f, 0.75f, 4});
  tower->AddComponent<BoxCollider>()->SetSize({0.8f, 1.5f, 1.5f});  // x in [2.75, 3.55]
  Begin({3.85f, 0, 4});
  finish->Open();
  bool heldFromTheEdge = false;
  for (int i = 0; i < 900 && !Ended(); ++i) {
    Step(1);
    heldFromTheEdge = heldFromTheEdge || bot->LastIntent().goal == BotIntent::Goal::EDGE;
  }
  EXPECT_TRUE(heldFromTheEdge);
  ASSERT_TRUE(Ended()) << "stuck at " << Hero().transform().Position().x << ", " << Hero().transform().Position().z;
  EXPECT_FALSE(Hero().Dead);
}

}  // namespace
