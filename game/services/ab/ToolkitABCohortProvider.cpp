/*
 * Settles the player's cohort on the first ask: the stored one if it is not empty, otherwise a
 * random draw that is saved through the game's callback. Setup must run before that ask, since
 * without a read callback the answer is "" and an error is logged.
 */
#include "game/services/ab/ToolkitABCohortProvider.h"

#include <utility>

#include "engine/core/Log.h"

namespace Toolkit {

void ToolkitABCohortProvider::Setup(GetSavedCohort getSaved, SaveCohort save) {
  getSavedCohortDelegate = std::move(getSaved);
  saveCohortDelegate = std::move(save);
  currentCohort.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
  if (currentCohort) return *currentCohort;
  if (!getSavedCohortDelegate) {
    Log::Error("Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate", this);
    return "";
  }
  currentCohort = getSavedCohortDelegate();
  Log::Info(this, "Saved cohort was : {}", currentCohort.value_or(""));
  // An empty stored cohort counts as none: that player draws again.
  if (!currentCohort || currentCohort->empty()) SetCurrentCohort(DrawRandomCohort(random, cohortsDef));
  // Still empty when the draw picked no cohort or when SetCurrentCohort refused for want of a save
  // callback.
  return currentCohort.value_or("");
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
  if (!saveCohortDelegate) {
    Log::Error("Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate", this);
    return;
  }
  // An empty draw is kept too, so later asks in this run return "" without drawing again.
  currentCohort = cohort;
  saveCohortDelegate(cohort);
  Log::Info(this, "New cohort {} set", cohort);
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef* def) {
  std::vector<std::string> out{std::string(ControlCohortName)};
  if (def) out.insert(out.end(), def->cohorts.begin(), def->cohorts.end());
  return out;
}

std::string ToolkitABCohortProvider::DrawRandomCohort(Random& random, const ABCohortsDef* def) {
  return DrawRandomCohort(random.NextDouble(), def);
}

std::string ToolkitABCohortProvider::DrawRandomCohort(double r, const ABCohortsDef* def) {
  const double chance = def ? static_cast<double>(def->cohortPercentageChance) : 0.0;
  std::string result;
  double sum = 0.0;
  // With a chance of 0.25 and cohorts A and B, the sums are 0.25 for Control, 0.5 for A and 0.75
  // for B: r = 0.6 gives B, and r = 0.9 gives "".
  for (const std::string& cohort : GetAvailableCohorts(def)) {
    sum += chance;
    if (r <= sum) {
      result = cohort;
      break;
    }
  }
  Log::Info("Draw cohort result : {}", result);
  return result;
}

}  // namespace Toolkit
