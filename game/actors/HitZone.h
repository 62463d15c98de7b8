#pragma once
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Marks the player's collider that enemies may shove; ghost mode removes it.
class HitZone : public Behaviour {
 public:
  static void Reflect(Reflector<HitZone>&) {}
};
