#pragma once
// Base of behaviours that need the level-play definition (the pet, the enemy activator).
// Their own `coreDef` wins; otherwise the nearest CoreDefProvider on the node or an
// ancestor gives it, and it is kept from then on.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "game/level/CoreDef.h"

class CoreBehaviour : public Behaviour {
 public:
  const ::CoreDef* coreDef = nullptr;

  // Null, with a warning, when neither this behaviour nor a provider above it has one.
  const ::CoreDef* CoreDef();

  static void Reflect(Reflector<CoreBehaviour>& r) { r.Field("coreDef", &CoreBehaviour::coreDef); }
};
