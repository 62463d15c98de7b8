/*
 * Launch sets the velocity and start time, FixedUpdate moves by them, and both kinds of contact
 * meet in Contact, which reports, defers or disables. Disable hides the parts and starts the
 * delayed release, and OnReset undoes that for the next flight.
 */
#include "game/weapons/Projectile.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/Collision.h"
#include "game/toolkit/PoolsManager.h"
#include "game/weapons/ProjectileShield.h"

void Projectile::Awake() {
  // Kept here because Disable overwrites the trail's time with disableDuration; OnReset puts this
  // one back.
  if (const TrailRenderer* t = trail.Get()) trailTime_ = t->time;
}

void Projectile::OnReset() {
  disabled = shouldHit = false;
  speedVect = Vector3::Zero();
  if (Node* v = visual.Get()) v->SetActive(true);
  if (Collider* c = collider.Get()) c->SetEnabled(true);
  if (TrailRenderer* t = trail.Get()) {
    t->time = trailTime_;
    t->Clear();
  }
}

// dir is not normalised, so its length scales the speed: with speed 10, a dir of length 0.5 flies
// at 5 units per second.
void Projectile::Launch(Vector3 dir) {
  speedVect = dir * speed;
  if (dir.SqrMagnitude() >= 1e-10f) transform().SetForward(dir);
  // At the projectile, parented like it: its parent may sit anywhere (a level root).
  Toolkit::FX::TryPlayInstance(launchFx.Get(), &node(), node().Parent());
  launchTime = Time::time;
}

bool Projectile::CanHit() const { return Time::time - launchTime > minLaunchDuration; }

void Projectile::Disable() {
  // A second call would start another release and fire onDisable again.
  if (disabled) return;
  disabled = true;
  if (Node* v = visual.Get()) v->SetActive(false);
  if (Collider* c = collider.Get()) c->SetEnabled(false);
  if (TrailRenderer* t = trail.Get()) t->time = disableDuration;
  StartRoutine(Toolkit::PoolsManager::DelayReleaseObject(&node(), disableDuration));
  onDisable.Invoke();
}

void Projectile::FixedUpdate() {
  if (disabled) return;
  transform().Translate(speedVect * Time::fixedDeltaTime);
  if (speedVect.SqrMagnitude() >= 1e-10f) transform().SetForward(speedVect);
  // With minLaunchDuration 0.2, a contact at 0.1 s is reported by the first step after 0.2 s.
  if (shouldHit && CanHit()) {
    shouldHit = false;
    Hit(nullptr);
  }
  // If a hit listener has already set disabled, Disable returns at once and onDisable does not
  // fire.
  if (maxDuration > 0.0f && Time::time - launchTime > maxDuration) Disable();
}

void Projectile::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Contact(*collision.collider);
}

void Projectile::Contact(Collider& other) {
  if (!handleCollision || disabled) return;
  if (other.node().GetComponent<ProjectileShield>()) {
    Disable();
    return;
  }
  if (CanHit()) {
    Hit(&other);
  } else {
    shouldHit = true;
  }
}

void Projectile::ValidateFields(LoadContext& ctx) const {
  // Without a body it can never touch anything: a weapon firing it would hit nothing.
  if (collider || node().GetComponent<Collider>()) return;
  LoadContext::Scope scope(ctx, "collider");
  ctx.Error("expected the projectile's body: a collider on the projectile's node or named here, found none");
}
