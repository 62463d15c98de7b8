#include "game/toolkit/DelayedDestroy.h"

#include "engine/core/Time.h"
#include "game/toolkit/PoolsManager.h"

namespace Toolkit {

void DelayedDestroy::Update() {
  remainingDelay -= unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  if (remainingDelay <= 0.0f) {
    // Once parked it is inactive and gets no more frames, so this runs once per use.
    PoolsManager::ReleaseObject(&node());
  }
}

}  // namespace Toolkit
