#pragma once
// The copies of one template: parked ones in the order they were parked (the longest
// parked is reused first) and the ones handed out.
#include <vector>

#include "engine/core/Ref.h"
#include "game/toolkit/ParkedQueue.h"
#include "game/toolkit/PooledObject.h"

namespace Toolkit {

struct Pool {
  int id = -1;
  Ref<PooledObject> prefab;
  ParkedQueue<Ref<PooledObject>> freeObjects;
  // In no order; a vector, so that handing copies out and back allocates nothing.
  std::vector<Ref<PooledObject>> usedObjets;
  int totalObjectsCount = 0;
};

}  // namespace Toolkit
