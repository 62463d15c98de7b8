#pragma once
// The player mid-run on boxes a test builds: the actors' scene plus the input system fed by
// scripted touches. StartRun adds a "Hero" player, a "Core" level controller over the
// fixture's definition that is already playing with it, and an "Input" controller that
// routes the touches to the level, as a finger's would be.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "game/actors/InputController.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "tests/game/actors/ActorsFixture.h"
#include "tests/game/level/CoreControllerRig.h"

class PlayerSceneFixture : public ActorsFixture {
 protected:
  PlayerSceneFixture() {
    Input::Reset();
    loop->AddSystem(input);
  }
  ~PlayerSceneFixture() override { Input::Reset(); }

  // Call once the level's boxes are in place; `tune` adjusts the walker before it wakes.
  template <class Tune>
  void StartRun(Tune tune) {
    Character* c = MakeCharacter("Hero", {0, 0, 0}, [&](Character& ch) {
      ch.maxSpeed = 4.0f;
      ch.maxAccel = 0.5f;
      ch.moveDrag = 2.0f;
      tune(ch);
    }, false);
    player = c->node().AddComponent<Player>();
    player->charac = c;

    core = CoreControllerRig::Add(*scene, &def);
    CoreControllerRig::PlayWith(*core, *player);

    inputController = MakeNode("Input")->AddComponent<InputController>();
    core->ListenToInput(*inputController);
  }
  void StartRun() {
    StartRun([](Character&) {});
  }

  Character& Hero() { return *player->charac; }

  InputSystem input;
  ScriptedTouches touch{input};
  Player* player = nullptr;
  CoreController* core = nullptr;
  InputController* inputController = nullptr;
};
