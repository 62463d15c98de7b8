#pragma once
// Followers on a walkable level: a ground box under a "Level" root with navigation meshes for
// two agent types (followers walk on the second), the follower layers named as in the game,
// and helpers that build a player, a follower and a pet the way their templates do.
#include <memory>
#include <string>

#include "engine/core/math/Vector2.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/Follower.h"
#include "game/actors/Pet.h"
#include "game/actors/Player.h"
#include "tests/game/actors/ActorsFixture.h"

class FollowersFixture : public ActorsFixture {
 protected:
  // Ground half-size: the level is x, z in [-HALF, HALF], top at y = 0.
  static constexpr float HALF = 15.0f;

  FollowersFixture() {
    Layers::SetName(11, "Follower");
    Layers::SetName(12, "FollowerProtected");
    settings.agentTypes = {NavAgentType{"Enemy", 0.3f, 2.0f, 0.4f, 45.0f},
                           NavAgentType{"Follower", 0.3f, 2.0f, 0.4f, 45.0f}};
    nav = std::make_unique<NavigationSystem>(&settings);
    level = MakeNode("Level");
    Node* ground = MakeNode("Ground", level);
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({2 * HALF, 1, 2 * HALF});
  }
  ~FollowersFixture() override { nav.reset(); }

  // Builds both meshes; call once the level's colliders are in place.
  void BuildNav() {
    ASSERT_TRUE(nav->BuildFromColliders(0, *level));
    ASSERT_TRUE(nav->BuildFromColliders(1, *level));
  }

  Player* MakePlayer(Vector3 at) {
    Character* c = MakeCharacter("Player", at, [](Character& ch) { ch.maxSpeed = 4.0f; }, false);
    c->node().SetLayer(9);
    auto* p = c->node().AddComponent<Player>();
    p->charac = c;
    c->CanMove = true;
    return p;
  }

  // A follower with an activation sphere of radius 1 on a child, set up to wait.
  template <class Tune>
  Follower* MakeFollower(const std::string& name, Vector3 at, Tune tune) {
    Character* c = MakeCharacter(name, at, [](Character& ch) { ch.maxSpeed = 4.0f; }, false);
    Node* n = &c->node();
    n->SetActive(false);
    Node* activation = MakeNode("Activation", n);
    auto* sphere = activation->AddComponent<SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetCenter({0, 0.6f, 0});
    sphere->SetTrigger(true);
    auto* f = n->AddComponent<Follower>();
    f->Charac = c;
    f->activationCollider = sphere;
    f->minFollowDist = 1.0f;
    f->slowdownDist = 4.0f;
    f->protectedDuration = 0.5f;
    f->maxFollowTeleportDistance = 12.0f;
    f->teleportBehindTargetDist = 2.0f;
    tune(*f);
    n->SetActive(true);
    f->Setup(def);
    return f;
  }
  Follower* MakeFollower(const std::string& name, Vector3 at) {
    return MakeFollower(name, at, [](Follower&) {});
  }

  // Walks the player at full speed along `dir` (x, z) from the next frame on.
  static void Walk(Player& p, Vector2 dir) {
    p.charac->Moving = true;
    p.charac->movement = dir;
  }
  static void Halt(Player& p) { p.charac->StopMoving(); }

  static float Flat(Vector3 a, Vector3 b) { return Vector2{a.x - b.x, a.z - b.z}.Magnitude(); }
  static float FlatSpeed(const Character& c) {
    Vector3 v = c.body->Velocity();
    return Vector2{v.x, v.z}.Magnitude();
  }
  static int LayerOf(const Follower& f) { return f.Charac->collider->node().Layer(); }

  NavigationSettings settings;
  std::unique_ptr<NavigationSystem> nav;
  Node* level = nullptr;
};
