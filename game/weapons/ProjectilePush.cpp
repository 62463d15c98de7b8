#include "game/weapons/ProjectilePush.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/toolkit/PoolsManager.h"
#include "game/actors/Character.h"

void ProjectilePush::Awake() {
  if (Projectile* p = projectile.Get()) p->onHit.Subscribe(this, [this](Collider* other) { OnHit(other); });
}

void ProjectilePush::OnHit(Collider* other) {
  // Destruction is deferred: further contacts in the same step must not shove again.
  if (hit_) return;
  hit_ = true;
  Projectile* p = projectile.Get();
  Character* target = other ? other->node().GetComponentInParent<Character>() : nullptr;
  if (p && target && !target->Dead) {
    Vector3 along{p->speedVect.x, 0.0f, p->speedVect.z};
    const float length = along.Magnitude();
    if (length > 1e-5f) target->Push(along * (pushForce / length));
  }
  Toolkit::FX::TryPlayInstance(hitFx.Get(), &node(), node().Parent());
  if (p) p->disabled = true;
  // Parked (or destroyed) next frame, after the contacts of this step.
  StartRoutine(Toolkit::PoolsManager::DelayReleaseObject(&node(), 0.0f));
}
