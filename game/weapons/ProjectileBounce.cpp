/*
 * Steers a Projectile by rewriting its speedVect each physics step, while the projectile does the
 * moving. Launch has to set the velocity first, since the lob is added on top of it.
 */
#include "game/weapons/ProjectileBounce.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

void ProjectileBounce::Awake() { groundMask_ = LayerMask::GetMask({"Default"}); }

void ProjectileBounce::FixedUpdate() {
  Projectile* p = projectile.Get();
  if (!p || p->disabled || landed_) return;
  Vector3 v = p->speedVect;
  // A changed launch time marks a new flight, so the lob is added once per launch.
  if (p->launchTime != launchedAt_) {
    launchedAt_ = p->launchTime;
    bounces_ = 0;
    v.y += launchUpSpeed;
  }
  const float dt = Time::fixedDeltaTime;
  v.y -= gravity * dt;
  PhysicsWorld* world = PhysicsWorld::Current();
  RaycastHit hit;
  // The ray starts at the centre: falling at 5 with a 0.02 s step, it reaches 0.4 + 0.1 = 0.5
  // down.
  const Vector3 at = transform().Position();
  // Falling onto the ground within the coming step.
  if (world && v.y < 0.0f &&
      world->Raycast(at, Vector3::Down(), hit, radius - v.y * dt, groundMask_, QueryTriggerInteraction::IGNORE)) {
    // With bounceCount 2, the third landing ends the flight.
    if (bounces_ >= bounceCount) {
      landed_ = true;
      p->speedVect = Vector3::Zero();
      p->Hit(nullptr);
      return;
    }
    ++bounces_;
    v.y = -v.y * restitution;
    // Lifts a sunken centre to radius above the ground, but never lowers it.
    transform().SetPosition({at.x, std::max(at.y, hit.point.y + radius), at.z});
  }
  p->speedVect = v;
}

void ProjectileBounce::ValidateFields(LoadContext& ctx) const {
  if (restitution < 0.0f || restitution > 1.0f) {
    LoadContext::Scope scope(ctx, "restitution");
    ctx.Error("expected a share between 0 and 1, got " + std::to_string(restitution));
  }
  if (bounceCount < 0) {
    LoadContext::Scope scope(ctx, "bounceCount");
    ctx.Error("expected 0 or more bounces, got " + std::to_string(bounceCount));
  }
}
