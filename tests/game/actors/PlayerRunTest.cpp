// The shipped data end to end: a run built by the level controller holds a player made from
// the equipped skin, standing on the start piece, framed by the camera rig; touches reach it
// only once the run has started; its death ends the run and a revive puts it back. A shipped
// follower is rescued by walking into it, and the puppy comes along as the first follower.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/data/Instantiate.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/CamController.h"
#include "game/actors/Follower.h"
#include "game/actors/Pet.h"
#include "game/actors/Player.h"
#include "game/actors/Trap.h"
#include "game/level/CoreController.h"
#include "game/meta/PetDef.h"
#include "game/meta/PlayerSkinDef.h"
#include "tests/game/app/ShippedDataFixture.h"
#include "tests/game/level/CoreControllerRig.h"

namespace {

// Builds the run from the shipped database: physics world, camera rig and level controller with
// the default skin. No player exists until a test calls Warmup.
class PlayerRunTest : public ShippedDataFixture {
 protected:
  PlayerRunTest() {
    // The physics world needs its settings record; without one the fixture goes on with no world.
    if (const auto* settings = db.Get<PhysicsSettings>("settings/PhysicsSettings")) {
      world = std::make_unique<PhysicsWorld>(*scene, settings);
      loop->AddSystem(*world);
    }
    rig = MakeNode("Rig")->AddComponent<CamController>();
    core = CoreControllerRig::Add(*scene, db.Get<CoreDef>("core/CoreDef"));
    core->cam = rig;
    core->SetPlayerSkin(db.Get<PlayerSkinDef>("items/skins/default"));
  }
  // The scene goes before the physics world its bodies live in.
  ~PlayerRunTest() override {
    // The loop goes first, since it was handed the world as one of its systems.
    loop.reset();
    scene.reset();
    world.reset();
  }

  // Looked up afresh on each call, because a warmup replaces the player and a kept pointer would
  // dangle. It gives null before the first warmup.
  Character* Hero() { return core->CurrentPlayer ? core->CurrentPlayer->charac.Get() : nullptr; }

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
  // The touch is dropped and not remembered: after Go the test has to send a new down before the
  // player moves.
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
  // The death reaches the level controller within the call, so the state is checked without a step
  // in between.
  Hero()->DieNow(0.0f);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_GAME_OVER);
  // The body is moved far away first, so that finding it at the start proves the respawn placed it
  // there and did not merely revive it.
  Hero()->transform().SetPosition({50, -20, 50});
  core->Respawn();
  EXPECT_FALSE(Hero()->Dead);
  EXPECT_EQ(Hero()->transform().Position(), core->startTrans->playerStart->transform.Position());
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_STARTED);
}

TEST_F(PlayerRunTest, AnotherWarmupReplacesThePlayerAndSnapsTheRig) {
  ASSERT_TRUE(core->def);
  core->Warmup(0);
  // Held through a reference that turns null on destruction; the step after the second warmup
  // gives the old player's removal time to finish.
  Ref<Player> first = core->CurrentPlayer;
  core->Warmup(1);
  Step(1);
  EXPECT_FALSE(first) << "the previous run's player is gone";
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(rig->target.Get(), Hero());
  // A rig that glided over to the new player would still carry some smoothing velocity; zero shows
  // that it jumped.
  EXPECT_EQ(rig->posVelocity, Vector3::Zero());
}

// With the shipped navigation settings, so that followers find their mesh.
class FollowerRunTest : public PlayerRunTest {
 protected:
  // Members are initialised after the base fixture's constructor, so the database is ready here,
  // and the mesh system exists before a test calls Warmup.
  NavigationSystem nav{db.Get<NavigationSettings>("settings/NavigationSettings")};
};

TEST_F(FollowerRunTest, TheShippedFollowerIsRescuedOnTheWayAndThePuppyComesAlongFirst) {
  ASSERT_TRUE(core->def);
  core->Warmup(0);
  core->Go();
  Player* player = core->CurrentPlayer.Get();
  ASSERT_NE(player, nullptr);
  Node* cont = core->dynamicCont.Get();
  const Vector3 start = Hero()->transform().Position();

  const PetDef* puppy = db.Get<PetDef>("items/pets/puppy");
  ASSERT_TRUE(puppy && puppy->petPrefab);
  // The pet is created under the level's dynamic container and not at the scene root, because its
  // parts look among their parents for the provider of the level definition. The log check below
  // would catch a pet that found none.
  Node* petNode = Instantiate(*puppy->petPrefab, cont);
  petNode->transform.SetPosition(start - core->def->petStartDelta);
  Pet* pet = petNode->GetComponent<Pet>();
  ASSERT_NE(pet, nullptr);
  pet->Setup(*player);
  EXPECT_FALSE(log.Contains("[warning] CoreBehaviour should be a child of its CoreDefProvider"));

  const auto* followerTemplate = db.Get<Template>("templates/actors/Follower");
  ASSERT_NE(followerTemplate, nullptr);
  Node* followerNode = Instantiate(*followerTemplate, cont);
  // Four units up the level, straight in the path of a player walking along +z.
  followerNode->transform.SetPosition(start + Vector3{0, 0, 4});
  Follower* f = followerNode->GetComponent<Follower>();
  ASSERT_NE(f, nullptr);
  f->Setup(*core->def);
  // Until the rescue the follower wears the waiting material; comparing the shared material checks
  // which asset is in use without making a copy. The null check after it keeps two empty pointers
  // from passing as equal.
  EXPECT_EQ(f->renderer->SharedMaterial(), f->waitingMat);
  ASSERT_NE(f->waitingMat, nullptr);
  const int sos = Animator::StringToHash("SOS");
  EXPECT_TRUE(f->Charac->anim->GetBool(sos)) << "it calls for help";

  core->InputDown();
  core->InputMove({0, 1});
  // The player gets up to 120 steps to reach the follower, and the loop stops as soon as it is
  // rescued.
  for (int i = 0; i < 120 && !f->following; ++i) Step();
  ASSERT_TRUE(f->following) << "walking into it rescues it";
  EXPECT_EQ(f->renderer->SharedMaterial(), f->followingMat);
  EXPECT_FALSE(f->Charac->anim->GetBool(sos));
  // Setup entered the pet when the run began and the rescue added the second, so the order in the
  // list is the order of joining here.
  ASSERT_EQ(player->Followers().size(), 2u);
  EXPECT_EQ(player->Followers()[0].Get(), pet->follower.Get()) << "the pet is the first follower";
  EXPECT_EQ(player->Followers()[1].Get(), f);

  // Measured at the moment of rescue, so the distance checked below comes from following and not
  // from where the follower was placed.
  const float rescuedAtZ = followerNode->transform.Position().z;
  Step(60);
  core->InputCancel();
  EXPECT_GT(followerNode->transform.Position().z, rescuedAtZ + 1.0f) << "it walks after the player";
  EXPECT_GT(petNode->transform.Position().z, start.z + 1.0f) << "so does the puppy";
  EXPECT_FALSE(f->Charac->Dead);
  EXPECT_FALSE(pet->follower->Charac->Dead);
}

}  // namespace
