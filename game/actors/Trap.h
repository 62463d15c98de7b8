#pragma once
// A trap of the level. Armed (lastTrigger < 0) -> triggered -> armed again only by Reset; a
// re-triggerable trap may fire again once minReTriggerDelay has passed. What the trap does to
// the level is its animation's business ("Trigger", "Reset").
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/FX.h"

class Trap : public Behaviour {
 public:
  Ref<Animator> anim;
  bool canReTrigger = false;
  float minReTriggerDelay = 0.0f;  // seconds of game clock
  Ref<Toolkit::FX> triggerFx;             // effect template played at the trap; optional
  Event<> onTriggered;
  Event<> onReset;
  float lastTrigger = -1.0f;  // game clock of the last trigger; -1 when armed

  void TryTrigger();
  void Trigger();
  void Reset();

  static void Reflect(Reflector<Trap>& r) {
    r.Field("anim", &Trap::anim)
        .Field("canReTrigger", &Trap::canReTrigger)
        .Field("minReTriggerDelay", &Trap::minReTriggerDelay)
        .Field("triggerFx", &Trap::triggerFx);
  }
};
