#pragma once
// Marks a background building, so that testers can hide them all (SetBuildingsVisible).
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class BGBuilding : public Behaviour {
 public:
  static void Reflect(Reflector<BGBuilding>&) {}
};
