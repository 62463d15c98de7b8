/*
 * Keeps one record per catch and carries the caught enemies by setting their transforms each
 * physics step, with their own physics held off. A record ends by its own timer or through the
 * projectile's onDisable, and both ways go through Release, which hands the body back to physics
 * with a push.
 */
#include "game/weapons/Tornado.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/Character.h"

namespace {
// Maps a random share onto the range: 0.5 between 180 and 360 gives 270.
float Draw(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Random::Shared().NextDouble());
}
}  // namespace

void Tornado::Awake() {
  if (Projectile* p = projectile.Get()) p->onDisable.Subscribe(this, [this] { ReleaseAll(); });
}

void Tornado::OnTriggerEnter(Collider& other) {
  // ReleaseAll has already run by then, so a new catch would miss it.
  if (Projectile* p = projectile.Get(); p && p->disabled) return;
  if (AI* ai = other.node().GetComponentInParent<AI>()) Catch(*ai);
}

void Tornado::Catch(AI& ai) {
  AIHandler h;
  h.ai = &ai;
  h.catchTime = Time::time;
  h.rotationSpeed = Draw(rotationSpeedMin, rotationSpeedMax);
  h.moveUpSpeed = Draw(moveUpSpeedMin, moveUpSpeedMax);
  h.catchDuration = Draw(catchDurationMin, catchDurationMax);
  h.prevPos = transform().Position();
  if (Character* c = ai.Charac()) {
    c->DieNow(h.catchDuration);  // a second catch of the same enemy counts nothing
    // Gravity or leftover velocity would pull against the positions set in FixedUpdate.
    if (RigidBody* b = c->body.Get()) {
      b->SetUseGravity(false);
      b->SetVelocity(Vector3::Zero());
    }
    if (Collider* col = c->collider.Get()) col->SetEnabled(false);
  }
  ais_.push_back(h);
}

void Tornado::FixedUpdate() {
  const Vector3 centre = transform().Position();
  const float dt = Time::fixedDeltaTime;
  for (AIHandler& h : ais_) {
    if (h.free) continue;
    if (Time::time - h.catchTime > h.catchDuration) {
      Release(h);
    } else if (AI* ai = h.ai.Get()) {
      Transform& t = ai->transform();
      t.SetPosition(t.Position() + t.Up() * (h.moveUpSpeed * dt));
      // Round the vertical axis through the funnel.
      const Quaternion spin = Quaternion::AngleAxis(h.rotationSpeed * dt, Vector3::Up());
      // Turns both the offset from the funnel and the enemy itself: 360 degrees per second over
      // 0.02 s is 7.2 degrees.
      t.SetPositionAndRotation(centre + spin * (t.Position() - centre), spin * t.Rotation());
    }
    h.prevPos = centre;
  }
  // Erased after the loop, as erasing inside it would invalidate the iteration. Records whose
  // enemy is gone are dropped too.
  std::erase_if(ais_, [](const AIHandler& h) { return h.free || !h.ai; });
}

void Tornado::ReleaseAll() {
  for (AIHandler& h : ais_) {
    if (!h.free) Release(h);
  }
  if (ParticleSystem* p = particle.Get()) p->Stop();
}

void Tornado::Release(AIHandler& h) {
  h.free = true;
  AI* ai = h.ai.Get();
  Character* c = ai ? ai->Charac() : nullptr;
  RigidBody* b = c ? c->body.Get() : nullptr;
  if (!b) return;
  // Thrown away from the funnel's last recorded position: an offset of 3 sideways and 4 up has
  // length 5, so ejectionSpeed 8 gives 4.8 sideways and 6.4 up.
  const Vector3 o = ai->transform().Position() - h.prevPos;
  const float d = o.Magnitude();
  const Vector3 dir = d > 1e-5f ? o / d : Vector3::Zero();
  b->SetUseGravity(true);
  b->AddForce(dir * ejectionSpeed, ForceMode::VELOCITY_CHANGE);
}
