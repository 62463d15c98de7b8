#include "game/weapons/WeaponBlowAttack.h"

#include <span>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"

void WeaponBlowAttack::AttackInternal() {
  lastPushed_ = 0;
  const Vector3 p = transform().Position();
  const Vector3 f = transform().Forward();
  PhysicsWorld* world = PhysicsWorld::Current();
  // A zero length would divide the fall-off by zero: nothing is blown then.
  const int n = world && maxBlowDist > 0.0f
                    ? world->OverlapCapsule(p, p + f * maxBlowDist, blowRadius, std::span<Collider*>(castResults_))
                    : 0;
  for (int i = 0; i < n; ++i) {
    AI* ai = castResults_[static_cast<std::size_t>(i)]->node().GetComponentInParent<AI>();
    Character* enemy = ai ? ai->Charac() : nullptr;
    RigidBody* body = enemy ? enemy->body.Get() : nullptr;
    if (!body) continue;
    Vector3 o = enemy->transform().Position() - p;
    o.y = 0.0f;
    // Beyond maxBlowDist (the capsule's rounded end) k is negative and pulls the enemy in.
    const float k = 1.0f - o.Magnitude() / maxBlowDist;
    body->AddForce(f * (blowSpeed * k), ForceMode::VELOCITY_CHANGE);
    ++lastPushed_;
  }
  lastAttackTime = Time::time;
  Toolkit::FX::TryPlayInstance(fx.Get(), &node(), node().Parent());
}

void WeaponBlowAttack::Update() {
  // From >= 0, not > 0: an attack at clock 0 must end too, or the weapon never attacks again.
  if (lastAttackTime >= 0.0f && Time::time - lastAttackTime > attackDuration) {
    AttackReady();
    lastAttackTime = -1.0f;
  }
}
