#include "game/actors/Trap.h"

#include "engine/core/Time.h"
#include "game/toolkit/FX.h"

void Trap::TryTrigger() {
  if (lastTrigger < 0.0f || (canReTrigger && Time::time - lastTrigger >= minReTriggerDelay)) Trigger();
}

void Trap::Trigger() {
  if (Animator* a = anim.Get()) a->SetTrigger("Trigger");
  lastTrigger = Time::time;
  Toolkit::FX::TryPlayInstance(triggerFx.Get(), &node(), node().Parent());
  onTriggered.Invoke();
}

void Trap::Reset() {
  if (Animator* a = anim.Get()) {
    a->ResetTrigger("Trigger");
    // Traps whose animation has no way back (a one-way fall) have no "Reset" to set.
    if (a->HasParameter("Reset")) a->SetTrigger("Reset");
  }
  onReset.Invoke();
  lastTrigger = -1.0f;
}
