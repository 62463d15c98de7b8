#include "game/weapons/WeaponAttackBase.h"

void WeaponAttackBase::Attack() {
  // Designer data may link attacks in a circle; without the guard that recursed forever.
  if (starting_) return;
  starting_ = true;
  if (WeaponAttackBase* linked = linkedAttack.Get()) linked->Attack();
  AttackInternal();
  starting_ = false;
}
