// The shipped data end to end: a run built by the level controller holds a player made from
// the equipped skin, standing on the start piece, framed by the camera rig; touches reach it
// only once the run has started; its death ends the run and a revive puts it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Node.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/CamController.h"
#include "game/actors/Player.h"
#include "game/actors/Trap.h"
#include "game/app/RegisterGameTypes.h"
#include "game/level/CoreController.h"
#include "game/meta/PlayerSkinDef.h"
#include "tests/support/SceneFixture.h"

namespace {

class PlayerRunTest : public SceneFixture {
 protected:
  PlayerRunTest() {
    RegisterGameTypes();
    const char* dir = std::getenv("GALE_ASSETS");
    EXPECT_TRUE(db.LoadAll(dir ? dir : "assets")) << ::testing::PrintToString(db.Errors());
    if (const auto* settings = db.Get<PhysicsSettings>("settings/PhysicsSettings")) {
      world = std::make_unique<PhysicsWorld>(*scene, settings);
      loop->AddSystem(*world);
    }
    rig = MakeNode("Rig")->AddComponent<CamController>();
    Node* root = MakeNode("Core");
    root->SetActive(false);
    core = root->AddComponent<CoreController>();
    core->def = db.Get<CoreDef>("core/CoreDef");
    core->cam = rig;
    core->dynamicCont = MakeNode("Dynamic");
    core->SetPlayerSkin(db.Get<PlayerSkinDef>("items/skins/default"));
    root->SetActive(true);
  }
  // The scene's copies use the database's assets: they go first.
  ~PlayerRunTest() override {
    loop.reset();
    scene.reset();
    world.reset();
  }

  Character* Hero() { return core->CurrentPlayer ? core->CurrentPlayer->charac.Get() : nullptr; }

  AssetDatabase db;
  std::unique_ptr<PhysicsWorld> world;
  CamController* rig = nullptr;
  CoreController* core = nullptr;
};

TEST_F(PlayerRunTest, WarmupCreatesAFrozenPlayerOnTheStartPieceThatGoLetsMove) {
  ASSERT_TRUE(core->def);
  core->Warmup(0);
  ASSERT_NE(Hero(), nullptr);
  Vector3 start = core->startTrans->playerStart->transform.Position();
  EXPECT_EQ(Hero()->transform().Position(), start);
  EXPECT_EQ(rig->target.Get(), Hero());
  EXPECT_FALSE(Hero()->CanMove);
  core->InputDown();
  EXPECT_FALSE(Hero()->Moving) << "touches wait for the run to start";

  core->Go();
  EXPECT_TRUE(Hero()->CanMove);
  core->InputDown();
  core->InputMove({0, 1});
  EXPECT_TRUE(Hero()->Moving);
  Step(60);
  EXPECT_GT(Hero()->transform().Position().z, start.z + 1.0f) << "walks up the level";
  core->InputCancel();
  EXPECT_FALSE(Hero()->Moving);
}

TEST_F(PlayerRunTest, DeathEndsTheRunAndARevivePutsThePlayerBackAtTheSectionStart) {
  ASSERT_TRUE(core->def);
  core->Warmup(0);
  core->Go();
  ASSERT_NE(Hero(), nullptr);
  Hero()->DieNow(0.0f);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_GAME_OVER);
  Hero()->transform().SetPosition({50, -20, 50});
  core->Respawn();
  EXPECT_FALSE(Hero()->Dead);
  EXPECT_EQ(Hero()->transform().Position(), core->startTrans->playerStart->transform.Position());
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_STARTED);
}

TEST_F(PlayerRunTest, AnotherWarmupReplacesThePlayerAndSnapsTheRig) {
  ASSERT_TRUE(core->def);
  core->Warmup(0);
  Ref<Player> first = core->CurrentPlayer;
  core->Warmup(1);
  Step(1);
  EXPECT_FALSE(first) << "the previous run's player is gone";
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(rig->target.Get(), Hero());
  EXPECT_EQ(rig->posVelocity, Vector3::Zero());
}

}  // namespace
