#pragma once
// Marks an object of a lesson's level that the tutorial shows and hides by `objId`.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class TutoLevelObj : public Behaviour {
 public:
  std::string objId;

  static void Reflect(Reflector<TutoLevelObj>& r) { r.Field("objId", &TutoLevelObj::objId); }
};
