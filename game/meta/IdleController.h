#pragma once
// Offline earnings. This holds the interface the application controller depends on; the
// earning rules (time away turned into currency, video doubling) fill it in.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Reflector.h"
#include "game/meta/SavedDataTU.h"

class IdleController : public Behaviour {
 public:
  // Fired with the unit just added to the inventory.
  Event<const SavedDataTU&> onRewardsGivenEvent;

  static void Reflect(Reflector<IdleController>&) {}
};
