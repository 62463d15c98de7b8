#pragma once
// The trigger volume of a trap: the player entering it tries the trap. The volume of a trap
// that cannot re-trigger goes away once fired and comes back on the trap's reset.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Trap.h"

class TrapTrigger : public Behaviour {
 public:
  Ref<Trap> trap;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<TrapTrigger>& r) { r.Field("trap", &TrapTrigger::trap); }
};
