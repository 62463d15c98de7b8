#pragma once
// The cohorts a locally drawn player may join, each with the same chance; "Control" is
// always the first of them.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class ABCohortsDef : public Asset {
 public:
  // The probability of each cohort, as a fraction of 1. [Limit: >= 0]
  float cohortPercentageChance = 0.0f;
  std::vector<std::string> cohorts;

  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<ABCohortsDef>& r) {
    r.Field("cohortPercentageChance", &ABCohortsDef::cohortPercentageChance).Field("cohorts", &ABCohortsDef::cohorts);
  }
};

}  // namespace Toolkit
