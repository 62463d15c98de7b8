#include "game/weapons/ProjectileExplosive.h"

#include "engine/core/Scene.h"
#include "game/toolkit/PoolsManager.h"

void ProjectileExplosive::Awake() {
  if (Projectile* p = projectile.Get()) p->onHit.Subscribe(this, [this](Collider* other) { OnHit(other); });
}

void ProjectileExplosive::OnHit(Collider* other) {
  // Destruction is deferred: further contacts in the same step must not explode it again.
  if (exploded_) return;
  exploded_ = true;
  if (Explosion* e = explosion.Get()) e->Explode(other);
  if (Projectile* p = projectile.Get()) p->disabled = true;
  // Parked (or destroyed) next frame, after the contacts of this step.
  StartRoutine(Toolkit::PoolsManager::DelayReleaseObject(&node(), 0.0f));
}
