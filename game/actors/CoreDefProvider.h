#pragma once
// Holds the level-play definition for the CoreBehaviours below it in the tree.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "game/level/CoreDef.h"

class CoreDefProvider : public Behaviour {
 public:
  const CoreDef* coreDef = nullptr;

  static void Reflect(Reflector<CoreDefProvider>& r) { r.Field("coreDef", &CoreDefProvider::coreDef); }
};
