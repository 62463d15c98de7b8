#pragma once
// Enemies on a navigation mesh: the actors' physics scene plus a navigation system, an enemy
// manager and a player standing still. MakeEnemy builds an enemy the way its template does
// (character, brain, the "Enemy" layer) and sets it up; BuildNavMesh bakes the boxes made so far.
#include <memory>
#include <string>

#include "engine/nav/NavigationSystem.h"
#include "game/actors/AI.h"
#include "game/actors/AIManager.h"
#include "game/actors/Follower.h"
#include "game/actors/Player.h"
#include "tests/game/actors/ActorsFixture.h"

class AIFixture : public ActorsFixture {
 protected:
  AIFixture() {
    manager = MakeNode("AIManager")->AddComponent<AIManager>();
    Character* c = MakeCharacter("Hero", {0, 0, 0}, [](Character& ch) {
      ch.fallForce = 1000.0f;
      ch.node().SetLayer(9);
    }, false);
    player = c->node().AddComponent<Player>();
    player->charac = c;
  }

  void BuildNavMesh() { ASSERT_TRUE(nav.BuildFromColliders(0, scene->Root())); }

  // An enemy that may move, asleep until its target comes within `activateRadius`.
  template <class Tune>
  AI* MakeEnemy(const std::string& name, Vector3 position, Tune tune) {
    AI* ai = nullptr;
    Character* c = MakeCharacter(name, position, [&](Character& ch) {
      ch.maxSpeed = 4.0f;
      ch.maxAccel = 0.5f;
      ch.moveDrag = 2.0f;
      ch.node().SetLayer(10);
      ai = ch.node().AddComponent<AI>();
      tune(*ai);
    }, false);
    ai->Setup(def, player);
    c->CanMove = true;
    return ai;
  }
  AI* MakeEnemy(const std::string& name, Vector3 position) {
    return MakeEnemy(name, position, [](AI&) {});
  }

  Follower* MakeFollower(const std::string& name, Vector3 position, bool aiTarget) {
    Character* c = MakeCharacter(name, position, [](Character&) {}, false);
    auto* f = c->node().AddComponent<Follower>();
    f->Charac = c;
    f->aiTarget = aiTarget;
    return f;
  }

  NavigationSystem nav;
  AIManager* manager = nullptr;
  Player* player = nullptr;
};
