#pragma once
// An attack that plays the weapon's attack animation. It is busy from the attack until the
// animation's "AttackDone" event comes back with this attack's trigger name. The animator
// delivers its events on its own node, so this behaviour sits on the animator's node.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/weapons/WeaponAttackBase.h"

class WeaponAnimAttack : public WeaponAttackBase {
 public:
  Ref<Animator> anim;
  std::string animTriggerName = "Attack";
  bool attacking = false;

  bool CanAttack() override { return !attacking; }
  // Another trigger's name is ignored.
  void AttackDone(const std::string& attackTrigger);

  void Awake() override;

  static void Reflect(Reflector<WeaponAnimAttack>& r) {
    r.Field("anim", &WeaponAnimAttack::anim).Field("animTriggerName", &WeaponAnimAttack::animTriggerName);
  }

 protected:
  void AttackInternal() override;
};
