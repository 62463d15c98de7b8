/*
 * Refuses a negative or non-finite chance; NaN needs the isfinite test because comparing it with 0
 * is false.
 */
#include "game/services/ab/ABCohortsDef.h"

#include <cmath>

#include "engine/data/LoadContext.h"

namespace Toolkit {

void ABCohortsDef::Validate(LoadContext& ctx) {
  if (!std::isfinite(cohortPercentageChance) || cohortPercentageChance < 0.0f) {
    LoadContext::Scope field(ctx, "cohortPercentageChance");
    ctx.Error("expected a chance of at least 0, got " + std::to_string(cohortPercentageChance));
  }
}

}  // namespace Toolkit
