#pragma once
// A follower waiting in the level, brought along by the player. Only what the player's list
// reads lives here so far: its body and whether the section end waits for it. Rescue,
// following and protection come with the followers themselves.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Character.h"

class Follower : public Behaviour {
 public:
  Ref<Character> Charac;
  bool mustReachTarget = true;  // the section end waits for it

  static void Reflect(Reflector<Follower>& r) {
    r.Field("Charac", &Follower::Charac).Field("mustReachTarget", &Follower::mustReachTarget);
  }
};
