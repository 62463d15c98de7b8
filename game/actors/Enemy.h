#pragma once
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// On enemy templates: the impulse given to the player when it touches the enemy.
class Enemy : public Behaviour {
 public:
  float pushPlayerForce = 0.0f;

  static void Reflect(Reflector<Enemy>& r) { r.Field("pushPlayerForce", &Enemy::pushPlayerForce); }
};
