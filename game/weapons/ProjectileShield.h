#pragma once
// Marks a collider that stops projectiles: a projectile touching it is disabled.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class ProjectileShield : public Behaviour {
 public:
  static void Reflect(Reflector<ProjectileShield>&) {}
};
