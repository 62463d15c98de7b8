#pragma once
// Missions. This holds the interface the application controller depends on; batches,
// progress and claiming fill it in.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Reflector.h"

class MissionsController : public Behaviour {
 public:
  // Fired with the total currency paid by a claim, 0 included.
  Event<int32_t> onCollectRewards;

  static void Reflect(Reflector<MissionsController>&) {}
};
