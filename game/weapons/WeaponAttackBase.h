#pragma once
// Base of a weapon's attack behaviours. The weapon starts an attack through Attack and is
// told it is over through OnAttackReady. A linked attack starts first, together with this one.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class WeaponAttackBase : public Behaviour {
 public:
  Ref<WeaponAttackBase> linkedAttack;  // optional
  Event<> OnAttackReady;               // the attack is over

  virtual bool CanAttack() = 0;
  // The linked attack first (and its own links), then this one. A chain that loops back
  // onto an attack already starting stops there.
  void Attack();
  void AttackReady() { OnAttackReady.Invoke(); }

  static void Reflect(Reflector<WeaponAttackBase>& r) { r.Field("linkedAttack", &WeaponAttackBase::linkedAttack); }

 protected:
  virtual void AttackInternal() = 0;

 private:
  bool starting_ = false;
};
