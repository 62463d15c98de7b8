/*
 * Awake ties this node's active state to the trap's events; OnTriggerEnter passes players on to
 * TryTrigger, which decides whether the trap fires.
 */
#include "game/actors/TrapTrigger.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "game/actors/Player.h"

void TrapTrigger::Awake() {
  Trap* t = trap.Get();
  if (!t) return;
  t->onTriggered.Subscribe(this, [this] {
    // Looked up again at firing time, as the reference may have emptied since Awake.
    Trap* tr = trap.Get();
    if (tr && !tr->canReTrigger) node().SetActive(false);
  });
  t->onReset.Subscribe(this, [this] { node().SetActive(true); });
}

void TrapTrigger::OnTriggerEnter(Collider& other) {
  Trap* t = trap.Get();
  if (t && other.node().GetComponentInParent<Player>()) t->TryTrigger();
}
