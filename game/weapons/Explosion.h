#pragma once
// Pushes every rigid body in a sphere away from the explosion node and knocks over the
// characters it reaches, on the layers the node's layer collides with. A body with several
// colliders in the sphere is pushed once per collider. With reduceWithDist the push falls
// off linearly to zero at the radius, otherwise it is explosionForce everywhere inside.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/toolkit/FX.h"

class LoadContext;

class Explosion : public Behaviour {
 public:
  float explosionRadius = 1.0f;  // [Limit: > 0]
  float explosionForce = 10.0f;  // velocity change at the centre, units/s
  Ref<Toolkit::FX> explosionFx;  // optional
  bool reduceWithDist = true;

  // addCollider (optional) is pushed first, whether it lies in the sphere or not.
  void Explode(Collider* addCollider);
  // Every layer among the 32 whose collisions with `layer` are not ignored.
  static uint32_t GetPhysicsLayerMask(int layer);
  // How many pushes the last explosion gave (for tests and debugging).
  int LastPushedCount() const { return lastPushed_; }

  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<Explosion>& r) {
    r.Field("explosionRadius", &Explosion::explosionRadius)
        .Field("explosionForce", &Explosion::explosionForce)
        .Field("explosionFx", &Explosion::explosionFx)
        .Field("reduceWithDist", &Explosion::reduceWithDist);
  }

 private:
  static constexpr std::size_t INITIAL_HITS = 128;
  void Push(Collider& col, Vector3 centre);

  // Sized when the copy is made (a pooled copy wakes in play); grows to the largest crowd met.
  std::vector<Collider*> hits_ = std::vector<Collider*>(INITIAL_HITS);
  int lastPushed_ = 0;
};
