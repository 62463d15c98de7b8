/*
 * Finds a theme's entries by id with a linear scan, and lets a theme apply itself through the
 * scene's controller, doing nothing when there is none.
 */
#include "game/ambiance/AmbianceDef.h"

#include "game/ambiance/AmbianceController.h"

namespace Ambiance {

const SpecialColorDef* AmbianceDef::GetSpecialColor(std::string_view id) const {
  for (const SpecialColorDef& sc : specialColors) {
    if (sc.id == id) return &sc;
  }
  return nullptr;
}

const SpecialPrefabDef* AmbianceDef::GetSpecialPrefab(std::string_view id) const {
  for (const SpecialPrefabDef& sp : specialPrefabs) {
    if (sp.id == id) return &sp;
  }
  return nullptr;
}

void AmbianceDef::Try() const {
  // Forced theme, stored index and fire state stay untouched, so the next SetAmbianceIndex
  // replaces the tried theme.
  if (AmbianceController* c = AmbianceController::Instance()) c->TryAmbiance(this, false);
}

void AmbianceDef::TryFire() const {
  if (AmbianceController* c = AmbianceController::Instance()) c->TryAmbiance(this, true);
}

}  // namespace Ambiance
