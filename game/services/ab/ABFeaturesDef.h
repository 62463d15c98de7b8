#pragma once
// Which features are on by default and which cohorts switch them. Designer data:
// assets/services/ABFeaturesDef.json.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

// A feature's state for the players of one cohort.
struct ABCohortDef {
  std::string cohort;
  bool onModifier = true;

  static void Reflect(Reflector<ABCohortDef>& r) {
    r.Field("cohort", &ABCohortDef::cohort).Field("onModifier", &ABCohortDef::onModifier);
  }
};

struct ABFeature {
  std::string id;
  bool defaultOn = false;
  // Examined in order; the last entry matching the player's cohort wins.
  std::vector<ABCohortDef> modifierCohort;

  static void Reflect(Reflector<ABFeature>& r) {
    r.Field("id", &ABFeature::id).Field("defaultOn", &ABFeature::defaultOn).Field("modifierCohort", &ABFeature::modifierCohort);
  }
};

class ABFeaturesDef : public Asset {
 public:
  std::vector<ABFeature> features;

  // The first feature with this id, or null.
  const ABFeature* Find(std::string_view id) const;
  // An empty id can never be asked for, so it is refused as a designer's slip.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<ABFeaturesDef>& r) { r.Field("features", &ABFeaturesDef::features); }
};

}  // namespace Toolkit
