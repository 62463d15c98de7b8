#pragma once
// A projectile flies straight at constant speed in world axes (so, created under its owner,
// it also carries the owner's motion), reports hits through onHit once it has flown
// minLaunchDuration, and disables itself when its life is over or when it meets a shield.
//   flying --maxDuration passed or a ProjectileShield--> disabled --disableDuration--> parked
// (destroyed when its template is not pooled); a copy handed out again flies as a new one.
// A contact that came too early is delivered once, without its collider, as soon as the
// minimum flight time has passed.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "game/toolkit/FX.h"
#include "game/toolkit/PooledObjectListener.h"

class LoadContext;

class Projectile : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  float speed = 10.0f;                // units per second
  Ref<Toolkit::FX> launchFx;          // optional; played at launch
  float minLaunchDuration = 0.0f;     // seconds of flight before a hit counts
  Ref<Node> visual;                   // optional; hidden when disabled
  Ref<Collider> collider;             // the projectile's body; disabled when disabled
  Ref<TrailRenderer> trail;           // optional; fades over disableDuration
  float disableDuration = 0.0f;       // seconds between disabling and destruction
  float maxDuration = -1.0f;          // life time; <= 0: unlimited
  bool handleCollision = true;
  Event<Collider*> onHit;             // the hit collider, or none for an early contact
  Event<> onDisable;

  Vector3 speedVect{};
  float launchTime = 0.0f;
  bool shouldHit = false;
  bool disabled = false;

  void Launch(Vector3 dir);
  void Hit(Collider* other) { onHit.Invoke(other); }
  bool CanHit() const;
  void Disable();

  void Awake() override;
  void FixedUpdate() override;
  void OnRelease() override {}
  void OnReset() override;
  void OnTriggerEnter(Collider& other) override { Contact(other); }
  void OnCollisionEnter(const Collision& collision) override;

  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<Projectile>& r) {
    r.Field("speed", &Projectile::speed)
        .Field("launchFx", &Projectile::launchFx)
        .Field("minLaunchDuration", &Projectile::minLaunchDuration)
        .Field("visual", &Projectile::visual)
        .Field("collider", &Projectile::collider)
        .Field("trail", &Projectile::trail)
        .Field("disableDuration", &Projectile::disableDuration)
        .Field("maxDuration", &Projectile::maxDuration)
        .Field("handleCollision", &Projectile::handleCollision);
  }

 private:
  void Contact(Collider& other);
  float trailTime_ = 0.0f;  // the template's, put back on reuse
};
