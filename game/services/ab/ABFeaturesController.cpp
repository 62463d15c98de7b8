/*
 * Decides a feature from its definition and the player's cohort, and remembers the answer by id. A
 * call with useCache false neither reads nor writes the cache.
 */
#include "game/services/ab/ABFeaturesController.h"

#include "engine/core/Log.h"

namespace Toolkit {

bool ABFeaturesController::IsFeatureActive(std::string_view id, bool useCache) {
  if (!useCache) return CheckFeatureActiveInternal(id);
  if (std::optional<bool> cached = GetCachedValue(id)) return *cached;
  // An off answer is cached as well, including one for an unknown id, until ClearCache.
  const bool value = CheckFeatureActiveInternal(id);
  CacheValue(id, value);
  return value;
}

bool ABFeaturesController::CheckFeatureActiveInternal(std::string_view id) {
  if (!def) {
    // Said once: every feature then reads off, which would hide most of the game.
    if (!missingDefReported_) Log::Error("ABFeaturesController has no features definition: every feature is off", this);
    missingDefReported_ = true;
    return false;
  }
  const ABFeature* feature = def->Find(id);
  if (!feature) return false;
  bool result = feature->defaultOn;
  // With defaultOn false and entries A on, B off, a player in A gets true and one in B false; a
  // player in neither keeps the default.
  for (const ABCohortDef& modifier : feature->modifierCohort) {
    if (CohortIs(modifier.cohort)) result = modifier.onModifier;
  }
  return result;
}

bool ABFeaturesController::CohortIs(std::string_view cohort) {
  IABCohortProvider* provider = cohortProvider.Get();
  return (provider ? provider->GetPlayerCohort() : std::string()) == cohort;
}

std::optional<bool> ABFeaturesController::GetCachedValue(std::string_view id) const {
  auto it = features.find(id);
  if (it == features.end()) return std::nullopt;
  return it->second;
}

void ABFeaturesController::CacheValue(std::string_view id, bool value) { features.insert_or_assign(std::string(id), value); }

}  // namespace Toolkit
