#pragma once
// Inside effect templates: a part of the effect (the particles' force field) that is pinned
// to a named anchor of the character the effect flies to.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class ForceFieldTarget : public Behaviour {
 public:
  std::string targetPosId;

  static void Reflect(Reflector<ForceFieldTarget>& r) { r.Field("targetPosId", &ForceFieldTarget::targetPosId); }
};

// A named anchor point inside a character.
class ForceFieldTargetPos : public Behaviour {
 public:
  std::string id;

  static void Reflect(Reflector<ForceFieldTargetPos>& r) { r.Field("id", &ForceFieldTargetPos::id); }
};
