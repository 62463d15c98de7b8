#pragma once
// Turns its projectile's first reported hit into an explosion, then goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Projectile.h"

class ProjectileExplosive : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  Ref<Projectile> projectile;
  Ref<Explosion> explosion;

  void Awake() override;
  void OnRelease() override {}
  void OnReset() override { exploded_ = false; }
  // Room for the listener Awake subscribes, so that the first launch allocates nothing.
  void OnPreload() override {
    if (Projectile* p = projectile.Get()) p->onHit.Reserve(1);
  }

  static void Reflect(Reflector<ProjectileExplosive>& r) {
    r.Field("projectile", &ProjectileExplosive::projectile).Field("explosion", &ProjectileExplosive::explosion);
  }

 private:
  void OnHit(Collider* other);
  bool exploded_ = false;
};
