/*
 * Keeps the held weapon's copy in one reference that the other calls read, with null meaning
 * unarmed. SetWeapon destroys the old copy, sets up the new one and turns off its contacts with
 * the holder; ThrowWeapon lets the copy go and destroys it later. OnCollisionEnter turns a touch
 * of a weapon collider into a push on the enemy.
 */
#include "game/weapons/WeaponHandler.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"

void WeaponHandler::SetWeapon(const Weapon* prefab) {
  if (Weapon* held = weapon.Get()) Destroy(&held->node());
  // Cleared at once, so the early returns below leave the holder unarmed and not pointing at the
  // destroyed weapon.
  weapon = nullptr;
  if (!prefab) return;
  Weapon* copy = Instantiate(*prefab, &node());
  if (!copy) return;
  copy->Setup();
  weapon = copy;
  Collider* own = mainCollider.Get();
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!own || !world) return;
  for (const Ref<WeaponCollider>& ref : copy->Colliders()) {
    WeaponCollider* wc = ref.Get();
    Collider* c = wc ? wc->Get() : nullptr;
    if (c) world->IgnoreCollision(*c, *own);
  }
}

void WeaponHandler::ThrowWeapon() {
  Weapon* held = weapon.Get();
  if (!held) return;
  Node& n = held->node();
  n.SetParent(node().Parent(), true);
  auto* body = n.AddComponent<RigidBody>();
  body->AddForce(throwForce, ForceMode::IMPULSE);
  Destroy(&n, THROWN_LIFETIME);
  // Forgotten here, so a SetWeapon during the flight does not destroy the thrown copy early.
  weapon = nullptr;
}

void WeaponHandler::FlashWeapon() {
  if (Weapon* held = weapon.Get()) held->FlashFever();
}

void WeaponHandler::OnCollisionEnter(const Collision& collision) {
  Weapon* held = weapon.Get();
  if (!held || collision.contactCount == 0 || !collision.collider) return;
  AI* ai = collision.collider->node().GetComponentInParent<AI>();
  if (!ai) return;
  const ContactPoint& contact = collision.GetContact(0);
  // The holder's other colliders report contacts here too; only the first contact is looked at,
  // and it must be on a weapon collider.
  if (!contact.thisCollider || !contact.thisCollider->node().GetComponent<WeaponCollider>()) return;
  if (Character* enemy = ai->Charac()) enemy->Push(-contact.normal * held->hitImpulse);
}

bool WeaponHandler::HeldWeaponInFeverAttack() const {
  const Weapon* held = weapon.Get();
  return held && held->FireAttack();
}

bool WeaponHandler::HeldWeaponPlaysAttackAnim() const {
  const Weapon* held = weapon.Get();
  return held && held->specialAttackAnim;
}

WeaponHandler* WeaponHandler::Of(const Character& character) {
  return dynamic_cast<WeaponHandler*>(character.weaponHandler.Get());
}
