#pragma once
// On the player's character: holds one weapon at a time, a copy of a weapon template made a
// child of the handler's node, replaces or throws it, and shoves the enemies its colliders
// touch. Every operation does nothing without a weapon. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/actors/IWeaponHolder.h"
#include "game/weapons/Weapon.h"

class Character;

class WeaponHandler : public IWeaponHolder {
 public:
  static constexpr float THROWN_LIFETIME = 2.0f;  // seconds a thrown weapon flies

  Ref<Collider> mainCollider;  // the holder's collider; never collides with its own weapon
  Ref<Weapon> weapon;          // the held weapon, or none
  Vector3 throwForce{};        // impulse given to a thrown weapon

  // Drops the held weapon (destroyed), then holds a set-up copy of `prefab`; none leaves the
  // holder unarmed.
  void SetWeapon(const Weapon* prefab);
  // The held weapon flies off on a body of its own and is destroyed after THROWN_LIFETIME.
  void ThrowWeapon();
  void FlashWeapon();

  bool HeldWeaponInFeverAttack() const override;
  bool HeldWeaponPlaysAttackAnim() const override;
  // The handler of a character, or none when it has none (or another kind of holder).
  static WeaponHandler* Of(const Character& character);

  void OnCollisionEnter(const Collision& collision) override;

  static void Reflect(Reflector<WeaponHandler>& r) {
    r.Field("mainCollider", &WeaponHandler::mainCollider)
        .Field("weapon", &WeaponHandler::weapon)
        .Field("throwForce", &WeaponHandler::throwForce);
  }
};
