/*
 * Swaps a fixed answer in for the cohort provider in use, then clears the cached features.
 */
#include "game/debug/ForcedCohortProvider.h"

#include "engine/core/Node.h"
#include "game/services/ab/ABFeaturesController.h"

void ForcedCohortProvider::Force(Node& host, const std::string& cohort) {
  auto* features = Toolkit::ABFeaturesController::Instance();
  if (!features) return;
  auto* forced = host.GetComponent<ForcedCohortProvider>();
  if (!forced) {
    forced = host.AddComponent<ForcedCohortProvider>();
    // Asked only when the component is new; later the provider in place is already this one.
    if (auto* real = features->cohortProvider.Get()) forced->available = real->GetAvailableCohorts();
  }
  forced->cohort = cohort;
  features->cohortProvider = forced;
  features->ClearCache();
}
