// The player on a box platform, steered by scripted touches through the input controller and
// the level controller, as a finger would: it walks onto the finish target, then a shove
// sends it off the edge and it dies below the death height.
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "game/actors/InputController.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "tests/game/actors/ActorsFixture.h"

namespace {

class PlayerWalkSceneTest : public ActorsFixture {
 protected:
  PlayerWalkSceneTest() {
    Input::Reset();
    loop->AddSystem(input);
    Platform("Platform", {0, 0, 4}, {4, 1, 12});  // x in [-2, 2], z in [-2, 10]
    target = Target("Target", {0, 0.5f, 7}, {2, 1, 2});

    Character* c = MakeCharacter("Hero", {0, 0, 0}, [](Character& ch) {
      ch.maxSpeed = 4.0f;
      ch.maxAccel = 0.5f;
      ch.moveDrag = 2.0f;
      ch.fallForce = 100.0f;
      ch.preventFall = true;
      ch.preventFallForwardDist = 0.5f;
      ch.preventFallForwardCount = 2.0f;
      ch.preventFallDrag = 10.0f;
    }, false);
    player = c->node().AddComponent<Player>();
    player->charac = c;

    Node* level = MakeNode("Core");
    level->SetActive(false);
    core = level->AddComponent<CoreController>();
    core->def = &def;
    level->SetActive(true);
    core->CurrentPlayer = player;
    core->GameStateMachine.SetState(&core->GS_STARTED);
    c->CanMove = true;  // what Go does

    inputController = MakeNode("Input")->AddComponent<InputController>();
    inputController->core = core;
  }
  ~PlayerWalkSceneTest() override { Input::Reset(); }

  Character& Hero() { return *player->charac; }

  InputSystem input;
  ScriptedTouches touch{input};
  FinalTarget* target = nullptr;
  Player* player = nullptr;
  CoreController* core = nullptr;
  InputController* inputController = nullptr;
};

TEST_F(PlayerWalkSceneTest, WalksOntoTheFinishTargetThenDiesOffTheEdge) {
  int reached = 0, died = 0;
  Hero().onReachTarget.Subscribe([&] { ++reached; });
  Hero().onDie.Subscribe([&] { ++died; });
  Step(10);  // settle on the platform

  touch.Down({360, 400});
  Step(1);
  EXPECT_TRUE(Hero().Moving);
  touch.MoveTo({360, 700});  // drag up the screen: walk along +z
  for (int i = 0; i < 600 && reached == 0; ++i) Step(1);
  touch.Up();
  Step(1);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(Hero().OnTarget.Get(), target);
  EXPECT_FALSE(Hero().Moving) << "lifting the finger stops the character";
  EXPECT_GT(Hero().transform().Position().z, 5.5f);
  Step(60);
  EXPECT_EQ(reached, 1) << "standing on it raises nothing more";
  EXPECT_FALSE(Hero().Dead);

  Hero().Push({30, 4, 0});  // shoved sideways past the edge at x = 2
  for (int i = 0; i < 300 && !Hero().Dead; ++i) Step(1);
  EXPECT_TRUE(Hero().Dead);
  EXPECT_EQ(died, 1);
  EXPECT_LT(Hero().transform().Position().y, def.deathY);
}

}  // namespace
