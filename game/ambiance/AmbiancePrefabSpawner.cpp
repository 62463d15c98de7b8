/*
 * Each theme change leads to ApplyPrefab, which looks up the template in the base theme, not in
 * its fire variant, and swaps the prop only if needed.
 */
#include "game/ambiance/AmbiancePrefabSpawner.h"

#include "game/ambiance/AmbianceController.h"

namespace Ambiance {

void AmbiancePrefabSpawner::Awake() {
  AmbianceController* controller = AmbianceController::Instance();
  if (!controller) return;
  controller->OnAmbianceChange.Subscribe(this, [this] { ApplyPrefab(); });
  // A theme may already be set by now; otherwise this call returns early and the event does the
  // work.
  ApplyPrefab();
}

void AmbiancePrefabSpawner::ApplyPrefab() {
  AmbianceController* controller = AmbianceController::Instance();
  const AmbianceDef* current = controller ? controller->CurrentAmbiance() : nullptr;
  if (!current) return;
  const SpecialPrefabDef* sp = current->GetSpecialPrefab(prefabId);
  Node* wanted = sp ? sp->prefab.Get() : nullptr;
  if (instance.Get() && wanted == prefab.Get()) return;
  Clean();
  prefab = wanted;
  Spawn();
}

}  // namespace Ambiance
