#pragma once
// Gives its projectile a lob and bounces on the ground: the projectile leaves with
// launchUpSpeed upwards, falls under gravity, and at each landing keeps restitution of its
// falling speed. The landing after its bounceCount-th bounce is reported as the
// projectile's hit (without a collider), so an explosive projectile bursts there. The
// ground is whatever the "Default" layer holds below it; off the level it just falls until
// its life ends.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/weapons/Projectile.h"

class LoadContext;

class ProjectileBounce : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  Ref<Projectile> projectile;
  float launchUpSpeed = 3.0f;  // units/s added upwards at launch
  float gravity = 18.0f;       // units/s^2, downwards
  float restitution = 0.5f;    // [0, 1] share of the falling speed kept at a bounce
  int bounceCount = 2;         // bounces before the landing that ends it
  float radius = 0.4f;         // height of its centre above the ground when it lands

  int Bounces() const { return bounces_; }

  void Awake() override;
  void OnRelease() override {}
  void OnReset() override {
    launchedAt_ = -1.0f;
    bounces_ = 0;
    landed_ = false;
  }
  void FixedUpdate() override;
  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<ProjectileBounce>& r) {
    r.Field("projectile", &ProjectileBounce::projectile)
        .Field("launchUpSpeed", &ProjectileBounce::launchUpSpeed)
        .Field("gravity", &ProjectileBounce::gravity)
        .Field("restitution", &ProjectileBounce::restitution)
        .Field("bounceCount", &ProjectileBounce::bounceCount)
        .Field("radius", &ProjectileBounce::radius);
  }

 private:
  uint32_t groundMask_ = 0;
  float launchedAt_ = -1.0f;  // launch time of the flight the lob was given to
  int bounces_ = 0;
  bool landed_ = false;
};
