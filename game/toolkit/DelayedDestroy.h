#pragma once
// Releases its own object after a delay: parked when pooled, destroyed otherwise. The
// countdown restarts each time the pooled object is handed out again.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/PooledObjectListener.h"

namespace Toolkit {

class DelayedDestroy : public Behaviour, public PooledObjectListener {
 public:
  float delay = 1.0f;        // seconds
  bool unscaledTime = false;  // count real time instead of game time
  float remainingDelay = 0.0f;

  void Start() override { remainingDelay = delay; }
  void Update() override;
  void OnRelease() override {}
  void OnReset() override { remainingDelay = delay; }

  static void Reflect(Reflector<DelayedDestroy>& r) {
    r.Field("delay", &DelayedDestroy::delay).Field("unscaledTime", &DelayedDestroy::unscaledTime);
  }
};

}  // namespace Toolkit
