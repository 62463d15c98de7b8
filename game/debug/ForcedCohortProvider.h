#pragma once
// A cohort forced for this run (the panel's A/B page, --cohort): answers it in place of
// the publisher SDK's.
#include <string>
#include <vector>

#include "game/services/ab/IABCohortProvider.h"

class ForcedCohortProvider : public Toolkit::IABCohortProvider {
 public:
  std::string cohort;
  std::vector<std::string> available;

  std::string GetPlayerCohort() override { return cohort; }
  std::vector<std::string> GetAvailableCohorts() override { return available; }

  // Puts `cohort` in front of the scene's A/B features and drops the features decided so far.
  static void Force(Node& host, const std::string& cohort);
};
