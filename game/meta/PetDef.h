#pragma once
// A pet that follows the player through the run.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/meta/CustomizableDef.h"

class PetDef : public CustomizableDef {
 public:
  Ref<Node> petPrefab;  // a pet template

  static void Reflect(Reflector<PetDef>& r) {
    ReflectBase(r);
    r.Field("petPrefab", &PetDef::petPrefab);
  }
};
