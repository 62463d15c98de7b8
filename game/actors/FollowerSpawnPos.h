#pragma once
// Marks where the level controller creates one follower, optionally held in a base.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/FollowerBase.h"

class FollowerSpawnPos : public Behaviour {
 public:
  Ref<FollowerBase> followerBase;  // none: the follower waits in the open

  static void Reflect(Reflector<FollowerSpawnPos>& r) { r.Field("followerBase", &FollowerSpawnPos::followerBase); }
};
