#pragma once
// The enemy brain, next to the enemy's Character. It wakes when its target comes near and
// chases it over the navigation mesh; the level controller sets it up and counts its death
// through the character's onDie.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Character.h"

class CoreDef;
class Player;

class AI : public Behaviour {
 public:
  int32_t difficulty = 0;  // the level controller draws templates by it
  float activateRadius = 10.0f;
  bool autoActivate = true;
  float pathUpdateDelay = 1.0f;

  Character* Charac() const { return charac_.Get(); }

  // Right after the template is instantiated; the enemy stays unable to move.
  void Setup(const CoreDef& coreDef, Player* player);
  // The section ended: asleep and unable to move.
  void Deactivate();

  void Awake() override;

  static void Reflect(Reflector<AI>& r) {
    r.Field("difficulty", &AI::difficulty)
        .Field("activateRadius", &AI::activateRadius)
        .Field("autoActivate", &AI::autoActivate)
        .Field("pathUpdateDelay", &AI::pathUpdateDelay);
  }

 protected:
  const CoreDef* def_ = nullptr;
  Ref<Player> player_;
  Ref<Character> charac_;
  bool activated_ = true;
};
