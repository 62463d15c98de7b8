#pragma once
// The game's cohort provider: the cohort the publisher SDK's remote configuration holds,
// read afresh at every call.
#include "game/services/ab/IABCohortProvider.h"

class PublisherSdkCohortProvider : public Toolkit::IABCohortProvider {
 public:
  std::string GetPlayerCohort() override;
  // The SDK does not tell which cohorts exist.
  std::vector<std::string> GetAvailableCohorts() override { return {}; }
};
