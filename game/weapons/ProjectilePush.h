#pragma once
// Turns its projectile's first reported hit into a shove of the character it struck, along
// the flight on the ground plane: an impulse through the character's own Push, so a force
// below its fallForce moves it without knocking it over. Then the projectile goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/FX.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/weapons/Projectile.h"

class ProjectilePush : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  Ref<Projectile> projectile;
  float pushForce = 4.0f;  // impulse given to the character hit
  Ref<Toolkit::FX> hitFx;  // optional; played where it hit

  void Awake() override;
  void OnRelease() override {}
  void OnReset() override { hit_ = false; }
  // Room for the listener Awake subscribes, so that the first launch allocates nothing.
  void OnPreload() override {
    if (Projectile* p = projectile.Get()) p->onHit.Reserve(1);
  }

  static void Reflect(Reflector<ProjectilePush>& r) {
    r.Field("projectile", &ProjectilePush::projectile)
        .Field("pushForce", &ProjectilePush::pushForce)
        .Field("hitFx", &ProjectilePush::hitFx);
  }

 private:
  void OnHit(Collider* other);
  bool hit_ = false;
};
