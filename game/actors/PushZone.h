#pragma once
// A trigger volume that pushes every body in it, each physics step, by pushVelocity (in the
// zone's local axes, turned into world axes, length kept) as a velocity change. A body with
// several colliders in the zone is pushed once per collider.
#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"

class PushZone : public Behaviour {
 public:
  Vector3 pushVelocity{};

  void OnTriggerStay(Collider& other) override;

  static void Reflect(Reflector<PushZone>& r) { r.Field("pushVelocity", &PushZone::pushVelocity); }
};
