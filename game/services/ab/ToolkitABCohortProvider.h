#pragma once
// A cohort provider that draws the player's cohort locally and keeps it where the game
// says (Setup's two callbacks, e.g. over the key-value store). A player without a stored
// cohort, or with an empty one, draws at the first ask of each application run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/Reflector.h"
#include "game/services/ab/ABCohortsDef.h"
#include "game/services/ab/IABCohortProvider.h"

namespace Toolkit {

class ToolkitABCohortProvider : public IABCohortProvider {
 public:
  using GetSavedCohort = std::function<std::optional<std::string>()>;
  using SaveCohort = std::function<void(const std::string&)>;

  static constexpr std::string_view ControlCohortName = "Control";

  const ABCohortsDef* cohortsDef = nullptr;
  GetSavedCohort getSavedCohortDelegate;
  SaveCohort saveCohortDelegate;
  std::optional<std::string> currentCohort;
  Random random = Random::FromClock();

  // Stores both callbacks and forgets the current cohort, so the next ask reads it again.
  void Setup(GetSavedCohort getSaved, SaveCohort save);

  std::string GetPlayerCohort() override;
  std::vector<std::string> GetAvailableCohorts() override { return GetAvailableCohorts(cohortsDef); }
  // Makes `cohort` current and stores it; refused, with an error, without a save callback.
  void SetCurrentCohort(const std::string& cohort);

  // "Control" followed by the definition's cohorts; only "Control" without a definition.
  static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef* def);
  // Draws r uniformly in [0, 1) and answers DrawRandomCohort(r, def).
  static std::string DrawRandomCohort(Random& random, const ABCohortsDef* def);
  // The first available cohort whose running sum of chances reaches r; "" when none does.
  static std::string DrawRandomCohort(double r, const ABCohortsDef* def);

  static void Reflect(Reflector<ToolkitABCohortProvider>& r) {
    r.Field("cohortsDef", &ToolkitABCohortProvider::cohortsDef);
  }
};

}  // namespace Toolkit
