#pragma once
// The copies of one template: parked ones in the order they were parked (the longest
// parked is reused first) and the ones handed out.
#include <deque>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "game/toolkit/PooledObject.h"

namespace Toolkit {

struct Pool {
  int id = -1;
  Ref<PooledObject> prefab;
  std::deque<Ref<PooledObject>> freeObjects;
  // Keyed by the copy's instance id.
  std::unordered_map<int, Ref<PooledObject>> usedObjets;
  int totalObjectsCount = 0;
};

}  // namespace Toolkit
