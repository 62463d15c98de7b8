/*
 * Marks the attack busy and fires the animator's trigger; the animation's event, matched by
 * trigger name, ends it.
 */
#include "game/weapons/WeaponAnimAttack.h"

#include "engine/anim/AnimationEventReceiver.h"

void WeaponAnimAttack::Awake() {
  AnimationEventReceiver::Register(*this, "AttackDone",
                                   [this](const AnimationEvent& e) { AttackDone(e.stringParameter); });
}

void WeaponAnimAttack::AttackInternal() {
  attacking = true;
  if (Animator* a = anim.Get()) a->SetTrigger(animTriggerName);
}

void WeaponAnimAttack::AttackDone(const std::string& attackTrigger) {
  if (attackTrigger != animTriggerName) return;
  // Cleared before the ready event is raised, so a listener asking CanAttack already gets true.
  attacking = false;
  AttackReady();
}
