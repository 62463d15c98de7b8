#pragma once
// What a character asks of the weapon it holds, implemented by the weapons' handler: the
// character sits below the weapons and only needs these two answers.
#include "engine/core/Behaviour.h"

class IWeaponHolder : public Behaviour {
 public:
  // The held weapon is in its fever attack (a character that may not move while attacking
  // stands still meanwhile).
  virtual bool HeldWeaponInFeverAttack() const = 0;
  // The held weapon wants the holder's "Attack" animation when it attacks.
  virtual bool HeldWeaponPlaysAttackAnim() const = 0;
};
