#pragma once
// One entry of the pools manager's preload list: how many copies of a poolable template
// to create when the scene starts.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/PooledObject.h"

namespace Toolkit {

struct PreloadPrefab {
  Ref<PooledObject> prefab;
  int preloadCount = 0;

  static void Reflect(Reflector<PreloadPrefab>& r) {
    r.Field("prefab", &PreloadPrefab::prefab).Field("preloadCount", &PreloadPrefab::preloadCount);
  }
};

}  // namespace Toolkit
