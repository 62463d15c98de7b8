#pragma once
// A shelter a follower waits in. When its follower is rescued the base disappears, shoves the
// enemies around it outward and plays its effect. It undoes a mirrored section's flip on x
// and z on its first frame. Main thread.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Follower.h"
#include "game/toolkit/FX.h"

class FollowerBase : public Behaviour {
 public:
  Ref<Follower> follower;
  float pushAIForce = 10.0f;
  float pushAIRadius = 3.0f;  // units
  Ref<Toolkit::FX> activeFx;         // effect template, optional

  // By the level controller when the follower's spawn point has a base.
  void SetFollower(Follower& held);

  void Start() override;

  static void Reflect(Reflector<FollowerBase>& r) {
    r.Field("follower", &FollowerBase::follower)
        .Field("pushAIForce", &FollowerBase::pushAIForce)
        .Field("pushAIRadius", &FollowerBase::pushAIRadius)
        .Field("activeFx", &FollowerBase::activeFx);
  }

 private:
  void Free();
  void Subscribe(Follower& held);

  static constexpr std::size_t INITIAL_FOUND = 64;

  Ref<Follower> subscribed_;
  // The colliders around the base when it is freed; sized with the level, as it is freed in play.
  std::vector<Collider*> found_ = std::vector<Collider*>(INITIAL_FOUND);
};
