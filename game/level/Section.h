#pragma once
// One section of a run, laid end to end with the others under the level root. Its markers,
// spawn groups and transitions come with section assembly.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class Section : public Behaviour {
 public:
  static void Reflect(Reflector<Section>&) {}
};
