/*
 * Pushes enemies along the zone's forward direction each physics step. UpdateValues derives force,
 * length and angle from the size, at creation and on a size change; FixedUpdate works from those
 * values, narrowing a sphere query to a cone, then to colliders that belong to an enemy with a
 * body.
 */
#include "game/weapons/BlowZone.h"

#include <cmath>
#include <span>

#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"

void BlowZone::Awake() { UpdateValues(); }

void BlowZone::SizeUpInternal(float /*prevSize*/, float /*newSize*/) { UpdateValues(); }

void BlowZone::UpdateValues() {
  currentForce = pushForce + pushForceSizeInc * Size;
  currentDist = maxBlowDist + maxBlowDistSizeInc * Size;
  currentAngle = blowAngle + blowAngleSizeInc * Size;
  if (ParticleSystem* fx = blowFx.Get()) {
    fx->shape.angle = currentAngle;
    // The particles travel the zone's length.
    const float speed = fx->main.startSpeed.constant;
    // A length of 6 at speed 3 gives a lifetime of 2 s; at speed 0 the lifetime is left as it was,
    // since the division has no result.
    if (speed > 0.0f) fx->main.startLifetime = MinMaxFloat(currentDist / speed);
  }
}

float BlowZone::MassRatio(float mass) const {
  const float m = maxPushMass != 0.0f ? Mathf::Clamp01(mass / maxPushMass) : 0.0f;
  // With maxPushMass 10 and maxPushRatio 3, a mass of 5 gives 1 + 2 * 0.5 = 2; from mass 10 up it
  // stays at 3.
  return 1.0f + (maxPushRatio - 1.0f) * m;
}

void BlowZone::FixedUpdate() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || currentDist <= 0.0f) return;
  const float c = std::cos(currentAngle * Mathf::DEG2RAD);
  const Vector3 z = transform().Position();
  const Vector3 f = transform().Forward();
  const int n = world->OverlapSphere(z, currentDist, std::span<Collider*>(blowingResult_));
  for (int i = 0; i < n; ++i) {
    Collider* col = blowingResult_[static_cast<std::size_t>(i)];
    Vector3 o = col->transform().Position() - z;
    // From here on, the angle and the fall-off ignore height.
    o.y = 0.0f;
    const float d = o.Magnitude();
    const Vector3 dir = d > 1e-5f ? o / d : Vector3::Zero();
    if (!(Vector3::Dot(dir, f) > c)) continue;
    AI* ai = col->node().GetComponentInParent<AI>();
    Character* enemy = ai ? ai->Charac() : nullptr;
    RigidBody* body = enemy ? enemy->body.Get() : nullptr;
    if (!body) continue;
    const float k = 1.0f - d / currentDist;
    body->AddForce(f * (currentForce * k * MassRatio(body->Mass())), ForceMode::FORCE);
  }
}
