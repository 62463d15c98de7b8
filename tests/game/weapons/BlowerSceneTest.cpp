// The shipped blower on the shipped player: a lifted finger blows a row of enemies standing
// near the platform's edge off it, and they fall to their death; a full gauge gives a fever
// attack whose blow zone is open only while it lasts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/AI.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/weapons/BlowZone.h"
#include "game/weapons/WeaponAnimAttack.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponHandler.h"
#include "tests/game/actors/ActorsFixture.h"
#include "tests/game/app/ShippedDataFixture.h"
#include "tests/game/level/CoreControllerRig.h"

namespace {

class BlowerSceneTest : public ShippedDataFixture {
 protected:
  BlowerSceneTest() {
    def = db.Get<CoreDef>("core/CoreDef");
    const auto* settings = db.Get<PhysicsSettings>("settings/PhysicsSettings");
    if (!def || !settings) return;
    world = std::make_unique<PhysicsWorld>(*scene, settings);
    loop->AddSystem(*world);
    loop->ConfigureFixedStep(1.0f / 60.0f, 8);
    anims = std::make_unique<AnimationSystem>(*scene);
    loop->AddSystem(*anims);

    // A platform whose far edge is at z = 2.5, its top at y = 0.
    Node* ground = MakeNode("Platform");
    ground->transform.SetPosition({0, -0.5f, -1.5f});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 8});

    core = CoreControllerRig::Add(*scene, def);

    const auto* skin = db.Get<PlayerSkinDef>("items/skins/default");
    Node* made = skin && skin->playerPrefab ? Instantiate(*skin->playerPrefab, core->dynamicCont.Get()) : nullptr;
    player = made ? made->GetComponent<Player>() : nullptr;
    if (!player) return;
    player->charac->Setup(*def);
    CoreControllerRig::PlayWith(*core, *player);
    core->SetWeapon(db.Get<WeaponDef>("items/weapons/blower"));
  }
  ~BlowerSceneTest() override {
    loop.reset();
    scene.reset();
    anims.reset();
    world.reset();
  }

  Character* MakeEnemy(Vector3 at) {
    Node* n = MakeNode("Enemy");
    n->SetActive(false);
    n->SetLayer(Layers::NameToLayer("Enemy"));
    n->transform.SetPosition(at);
    auto* body = n->AddComponent<RigidBody>();
    auto* capsule = n->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.2f);
    capsule->SetCenter({0, 0.6f, 0});
    auto* c = n->AddComponent<Character>();
    c->body = body;
    c->collider = capsule;
    c->fallForce = 14.0f;
    n->AddComponent<CharacterDriver>()->charac = c;
    n->AddComponent<AI>();
    n->SetActive(true);
    c->Setup(*def);
    return c;
  }

  Weapon* Held() {
    WeaponHandler* handler = player ? player->charac->weaponHandler.Get() : nullptr;
    return handler ? handler->weapon.Get() : nullptr;
  }

  void Release() {
    core->InputDown();
    core->InputUp();
  }

  std::unique_ptr<PhysicsWorld> world;
  std::unique_ptr<AnimationSystem> anims;
  const CoreDef* def = nullptr;
  CoreController* core = nullptr;
  Player* player = nullptr;
};

TEST_F(BlowerSceneTest, OneReleaseBlowsFiveEnemiesOffTheEdgeToTheirDeath) {
  ASSERT_NE(Held(), nullptr) << "the player holds the blower";
  std::vector<Character*> enemies;
  for (float x : {-0.7f, -0.15f, 0.4f, 0.95f, 1.5f}) enemies.push_back(MakeEnemy({x, 0, 1.9f}));
  int deaths = 0;
  for (Character* e : enemies) e->onDie.Subscribe([&] { ++deaths; });
  int attacks = 0;
  core->onAttack.Subscribe([&] { ++attacks; });
  Step(20);  // everyone settles

  Release();
  EXPECT_EQ(attacks, 1);
  EXPECT_FALSE(Held()->CanAttack()) << "blowing";
  for (int i = 0; i < 300 && deaths < 5; ++i) Step(1);
  EXPECT_EQ(deaths, 5);
  for (Character* e : enemies) {
    EXPECT_TRUE(e->Dead);
    EXPECT_LT(e->transform().Position().y, def->deathY);
  }
  EXPECT_TRUE(Held()->CanAttack()) << "the blow is over";
  auto* anim = Held()->node().GetComponent<WeaponAnimAttack>();
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(anim->attacking) << "its animation's end event came back";
  EXPECT_FALSE(player->charac->Dead) << "the player stays on the platform";
}

TEST_F(BlowerSceneTest, FullGaugeFiresAFeverAttackWhoseZoneIsOpenWhileItLasts) {
  ASSERT_NE(Held(), nullptr);
  auto* zone = Held()->node().GetComponentInChildren<BlowZone>(true);
  ASSERT_NE(zone, nullptr);
  Character* far = MakeEnemy({0.3f, 0, -3.0f});  // behind the player: out of every blow
  Step(5);
  core->GiveFever();
  Renderer& gauge = *Held()->feverGaugeRenderers[0];
  EXPECT_EQ(gauge.SharedMaterial(), Held()->ReadyMaterial());

  Release();
  EXPECT_EQ(core->UsedFeverCount, 1);
  EXPECT_EQ(core->FeverScore, 0.0f);
  EXPECT_TRUE(Held()->FireAttack());
  Step(3);
  EXPECT_TRUE(zone->node().ActiveInHierarchy()) << "the zone blows during the fever attack";
  Release();
  EXPECT_EQ(core->UsedFeverCount, 1) << "a release during the fever attack does nothing";
  Step(90);
  EXPECT_FALSE(Held()->FireAttack());
  EXPECT_FALSE(zone->node().ActiveInHierarchy());
  EXPECT_EQ(gauge.SharedMaterial(), Held()->NotReadyMaterial());
  EXPECT_NEAR(far->transform().Position().z, -3.0f, 0.05f);
}

}  // namespace
