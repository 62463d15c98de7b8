#pragma once
// A finish target: its trigger volume is what characters track as OnTarget. `last` marks the
// run's final target, where followers stay.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class FinalTarget : public Behaviour {
 public:
  bool last = false;

  static void Reflect(Reflector<FinalTarget>& r) { r.Field("last", &FinalTarget::last); }
};
