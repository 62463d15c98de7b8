#pragma once
// A scene with a physics world (gravity on), the game's layer names, a level-play definition
// and helpers that build characters and static boxes the way templates would: references
// set before the node first activates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/actors/Character.h"
#include "game/RegisterActorsTypes.h"
#include "game/actors/FinalTarget.h"
#include "game/level/CoreDef.h"
#include "tests/support/SceneFixture.h"

// Steps a character from the frame's hooks, as the player and the enemy manager do.
class CharacterDriver final : public Behaviour {
 public:
  Ref<Character> charac;
  void Update() override {
    if (Character* c = charac.Get()) c->ManagedUpdate();
  }
  void FixedUpdate() override {
    if (Character* c = charac.Get()) c->ManagedFixedUpdate();
  }
};

class ActorsFixture : public SceneFixture {
 protected:
  static constexpr float DT = 1.0f / 60.0f;

  ActorsFixture() {
    RegisterPhysicsTypes();
    RegisterActorsTypes();
    Layers::SetName(8, "PlayerWall");
    Layers::SetName(9, "Player");
    Layers::SetName(10, "Enemy");
    loop->ConfigureFixedStep(DT, 8);  // one physics step per frame
    world = std::make_unique<PhysicsWorld>(*scene);
    loop->AddSystem(*world);
    def.deathY = -5.0f;
  }
  ~ActorsFixture() override {
    world.reset();
    Layers::ResetNames();
  }

  // A capsule character standing at `position` (its origin at its feet), set up with `def`.
  // `tune` runs before the node activates, so designer fields are in place for Awake.
  template <class Tune>
  Character* MakeCharacter(const std::string& name, Vector3 position, Tune tune, bool driven = true) {
    Node* n = MakeNode(name);
    n->SetActive(false);
    n->transform.SetPosition(position);
    auto* body = n->AddComponent<RigidBody>();
    auto* capsule = n->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.2f);
    capsule->SetCenter({0.0f, 0.6f, 0.0f});
    auto* c = n->AddComponent<Character>();
    c->body = body;
    c->collider = capsule;
    c->fallForce = 10.0f;
    c->maxAccel = 100.0f;
    tune(*c);
    if (driven) n->AddComponent<CharacterDriver>()->charac = c;
    n->SetActive(true);
    c->Setup(def);
    return c;
  }
  Character* MakeCharacter(const std::string& name, Vector3 position) {
    return MakeCharacter(name, position, [](Character&) {});
  }

  // A static box whose top face is at y = 0, centred on `center` (x, z).
  BoxCollider* Platform(const std::string& name, Vector3 center, Vector3 size) {
    Node* n = MakeNode(name);
    n->transform.SetPosition({center.x, -size.y * 0.5f, center.z});
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  // A finish target: a trigger box of `size` centred at `center`.
  FinalTarget* Target(const std::string& name, Vector3 center, Vector3 size) {
    Node* n = MakeNode(name);
    n->transform.SetPosition(center);
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return n->AddComponent<FinalTarget>();
  }

  float Seconds(float s) {
    int frames = static_cast<int>(s / DT + 0.5f);
    Step(frames, DT);
    return static_cast<float>(frames) * DT;
  }

  CoreDef def;
  std::unique_ptr<PhysicsWorld> world;
};
