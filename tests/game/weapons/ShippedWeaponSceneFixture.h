/*
 * Builds a playable scene from shipped data: physics and animation join the loop, then a platform,
 * a controller rig and an instantiated player with a weapon. The constructor returns early when a
 * definition or the player is not found, which leaves later members null. MakeEnemy, Held and
 * Release act on that scene, and time passes only when the test steps the loop.
 */
#pragma once
// The shipped player on a platform (far edge at z = 2.5, top at y = 0) with the level
// controller, physics and animation running, holding the shipped blower; enemies built like
// the light enemy.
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

class ShippedWeaponSceneFixture : public ShippedDataFixture {
 protected:
  ShippedWeaponSceneFixture() {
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
    // The box is centred at z = -1.5 and 8 deep, so it runs from -5.5 to 2.5; centre y = -0.5 with
    // height 1 puts its top at 0.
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
  ~ShippedWeaponSceneFixture() override {
    // The loop refers to both systems and the systems refer to the scene, so the loop goes first
    // and the scene second. Left to the default order, this class's members would be destroyed
    // before the inherited loop and scene.
    loop.reset();
    scene.reset();
    anims.reset();
    world.reset();
  }

  Character* MakeEnemy(Vector3 at) {
    Node* n = MakeNode("Enemy");
    // Kept inactive while it is put together, so that the components become active with body,
    // collider and charac already wired.
    n->SetActive(false);
    n->SetLayer(Layers::NameToLayer("Enemy"));
    n->transform.SetPosition(at);
    auto* body = n->AddComponent<RigidBody>();
    auto* capsule = n->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.2f);
    // Half the height, so the capsule's lower end sits at the node's origin and a position with y
    // = 0 stands on the platform.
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

  // Looked up on every call because SetWeapon replaces the weapon; null without a player, a
  // handler or a held weapon.
  Weapon* Held() {
    WeaponHandler* handler = player ? WeaponHandler::Of(*player->charac) : nullptr;
    return handler ? handler->weapon.Get() : nullptr;
  }

  // Press and release with no step between them; needs core to be set.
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

