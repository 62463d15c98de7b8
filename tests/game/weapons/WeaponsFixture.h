#pragma once
// The actors' physics scene plus weapon helpers: enemies (a character with a brain on the
// "Enemy" layer), a holder with a weapon handler, and weapon templates built in code as
// detached trees that the handler copies, the way designer templates are copied.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RegisterRenderTypes.h"
#include "game/actors/AI.h"
#include "game/weapons/IWeaponSizeHandler.h"
#include "game/weapons/RegisterWeaponsTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponAttackBase.h"
#include "game/weapons/WeaponHandler.h"
#include "tests/game/actors/ActorsFixture.h"

// An attack that is busy until the test says it is over.
class FakeAttack final : public WeaponAttackBase {
 public:
  bool busy = false;
  int started = 0;
  bool CanAttack() override { return !busy; }
  void Finish() {
    busy = false;
    AttackReady();
  }
  static void Reflect(Reflector<FakeAttack>&) {}

 protected:
  void AttackInternal() override {
    busy = true;
    ++started;
  }
};

// Remembers every size change it is told.
class RecordingSizeHandler final : public IWeaponSizeHandler {
 public:
  std::vector<std::pair<float, float>> calls;
  void SizeUpInternal(float prevSize, float newSize) override { calls.emplace_back(prevSize, newSize); }
  static void Reflect(Reflector<RecordingSizeHandler>&) {}
};

class WeaponsFixture : public ActorsFixture {
 protected:
  WeaponsFixture() {
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterWeaponsTypes();
    TypeRegistry::Register<FakeAttack, WeaponAttackBase>("FakeAttack");
    TypeRegistry::Register<RecordingSizeHandler, IWeaponSizeHandler>("RecordingSizeHandler");
  }

  // A character with a brain, on the "Enemy" layer.
  Character* MakeEnemy(const std::string& name, Vector3 position, float mass = 1.0f) {
    Character* c = MakeCharacter(name, position, [&](Character& ch) {
      ch.node().SetLayer(10);
      ch.body->SetMass(mass);
      ch.fallForce = 1000.0f;
    });
    c->node().AddComponent<AI>();
    return c;
  }

  // A character holding nothing yet, its handler wired as the player template does.
  WeaponHandler* MakeHolder(Vector3 position = {0, 0, 0}) {
    Character* c = MakeCharacter("Holder", position);
    auto* handler = c->node().AddComponent<WeaponHandler>();
    handler->mainCollider = c->collider;
    c->weaponHandler = handler;
    return handler;
  }

  // A weapon template root (detached, so it runs no hooks) with a normal and a fever attack.
  Weapon* MakeWeaponTemplate(float size = 0.0f) {
    templates.push_back(Node::CreateDetached("WeaponTemplate"));
    Node& root = *templates.back();
    auto* weapon = root.AddComponent<Weapon>();
    weapon->size = size;
    weapon->attackBehaviour = root.CreateChild("Attack")->AddComponent<FakeAttack>();
    weapon->fireAttackBehaviour = root.CreateChild("Fever")->AddComponent<FakeAttack>();
    return weapon;
  }

  static FakeAttack& Normal(Weapon& w) { return static_cast<FakeAttack&>(*w.attackBehaviour); }
  static FakeAttack& Fever(Weapon& w) { return static_cast<FakeAttack&>(*w.fireAttackBehaviour); }

  std::vector<std::unique_ptr<Node>> templates;
};
