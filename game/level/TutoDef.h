#pragma once
// The scripted lessons: entry i overrides level index i. Designer data: assets/tuto/TutoDef.json.
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "game/level/TutoStep.h"

class TutoDef : public Asset {
 public:
  std::vector<TutoLevelOverride> overrideLevels;

  // Every object and zone id a lesson names must exist in its forced sections; otherwise
  // the lesson could never end (or a hint would point at nothing).
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<TutoDef>& r) { r.Field("overrideLevels", &TutoDef::overrideLevels); }
};
