#pragma once
// Forces a physics material to be re-applied on the first frame of a level, where a stale
// friction value would otherwise stay in use. Our physics layer has no shared material
// objects yet, so there is nothing to re-apply: the behaviour keeps the designer's reference
// (the material's asset path) and does nothing until materials exist.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class PhysicMaterialFixer : public Behaviour {
 public:
  std::string materialToFix;

  static void Reflect(Reflector<PhysicMaterialFixer>& r) {
    r.Field("materialToFix", &PhysicMaterialFixer::materialToFix);
  }
};
