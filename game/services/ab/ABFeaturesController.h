#pragma once
// Answers whether an A/B feature is on for the player: the feature's default, switched by
// the modifiers of the player's cohort. With the cache (every caller in the game uses it)
// a feature is decided once per application run and never changes afterwards, even when
// the provider later answers another cohort.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/services/ab/ABFeaturesDef.h"
#include "game/services/ab/IABCohortProvider.h"
#include "game/toolkit/UniqueInstance.h"

namespace Toolkit {

class ABFeaturesController : public UniqueInstance<ABFeaturesController> {
 public:
  Ref<IABCohortProvider> cohortProvider;
  const ABFeaturesDef* def = nullptr;
  std::map<std::string, bool, std::less<>> features;  // the cache

  // A feature absent from the definition is off.
  bool IsFeatureActive(std::string_view id, bool useCache = true);
  void ClearCache() { features.clear(); }

  bool CheckFeatureActiveInternal(std::string_view id);
  // The provider's cohort equals `cohort`; without a provider the player has no cohort ("").
  bool CohortIs(std::string_view cohort);
  std::optional<bool> GetCachedValue(std::string_view id) const;
  void CacheValue(std::string_view id, bool value);

  static void Reflect(Reflector<ABFeaturesController>& r) {
    r.Field("cohortProvider", &ABFeaturesController::cohortProvider).Field("def", &ABFeaturesController::def);
  }

 private:
  bool missingDefReported_ = false;
};

}  // namespace Toolkit
