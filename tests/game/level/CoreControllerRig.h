#pragma once
// The level controller as the scene holds it, for the level's tests and those of what
// listens to it or plays under it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "game/actors/Character.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"

namespace CoreControllerRig {

// A "Core" node under `parent` (the scene's root when null) with a level controller over
// `def` and a fresh "Dynamic" container, set while the node is inactive, as loading does;
// Awake has run once this returns (unless `parent` is inactive). Whatever Awake does not
// read may be set afterwards.
inline CoreController* Add(Scene& scene, const CoreDef* def, Node* parent = nullptr) {
  Node* root = scene.CreateNode("Core", parent);
  root->SetActive(false);
  auto* core = root->AddComponent<CoreController>();
  core->def = def;
  core->dynamicCont = scene.CreateNode("Dynamic");
  root->SetActive(true);
  return core;
}

// `player` in a started run that no Warmup built: the state Go leaves, without the level.
inline void PlayWith(CoreController& core, Player& player) {
  core.CurrentPlayer = &player;
  core.GameStateMachine.SetState(&core.GS_STARTED);
  if (Character* charac = player.charac.Get()) charac->CanMove = true;  // what Go does
}

// Appends the name of each of the listed argument-free events to `into` as it fires.
inline void RecordEvents(CoreController& core, std::vector<std::string>& into, std::initializer_list<std::string> names) {
  const std::pair<Event<>*, std::string> table[] = {
      {&core.onWarmup, "warmup"},           {&core.onGameStarted, "started"},   {&core.onRevive, "revive"},
      {&core.onGameWon, "won"},             {&core.onGameOver, "over"},         {&core.onSectionStarted, "sectionStarted"},
      {&core.onSectionCompleted, "completed"}, {&core.onSectionChanged, "changed"}, {&core.onSectionCleaned, "cleaned"},
      {&core.onWaveStart, "wave"},          {&core.onWeaponSizeUp, "sizeUp"},   {&core.onAttack, "attack"},
      {&core.onTriggerTrap, "trap"},        {&core.onMultiplyCoins, "multiplyCoins"},
  };
  for (const std::string& name : names) {
    bool known = false;
    for (const auto& [event, eventName] : table) {
      if (eventName != name) continue;
      event->Subscribe([&into, name] { into.push_back(name); });
      known = true;
    }
    EXPECT_TRUE(known) << "no level event is recorded as \"" << name << "\"";
  }
}

}  // namespace CoreControllerRig
