#pragma once
// Where the player's A/B cohort comes from.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Toolkit {

class IABCohortProvider : public Behaviour {
 public:
  // The player's cohort; "" for none.
  virtual std::string GetPlayerCohort() = 0;
  virtual std::vector<std::string> GetAvailableCohorts() = 0;
};

}  // namespace Toolkit
