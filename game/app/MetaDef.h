#pragma once
// The meta game's definition: how often a won level forces the weapon wheel. The lists of
// unlockable items join it with the items.
#include <cstdint>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class MetaDef : public Asset {
 public:
  int32_t wheelFrequency = 5;  // every this-many-th won level; 0 never

  static void Reflect(Reflector<MetaDef>& r) { r.Field("wheelFrequency", &MetaDef::wheelFrequency); }
};
