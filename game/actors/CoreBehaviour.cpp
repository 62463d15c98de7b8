/*
 * Resolves the definition on the first call that needs it; while the result is null, the next call
 * searches the ancestors again.
 */
#include "game/actors/CoreBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/actors/CoreDefProvider.h"

const ::CoreDef* CoreBehaviour::CoreDef() {
  if (coreDef) return coreDef;
  if (const CoreDefProvider* provider = node().GetComponentInParent<CoreDefProvider>()) {
    coreDef = provider->coreDef;
    return coreDef;
  }
  Log::Warning("CoreBehaviour should be a child of its CoreDefProvider", this);
  return nullptr;
}
