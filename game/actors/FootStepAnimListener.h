#pragma once
// On a character's animator node: relays the walk clip's "PlayStep" events to the
// FootsStepsPlayer that put it there.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/FootsStepsPlayer.h"

class FootStepAnimListener : public Behaviour {
 public:
  Ref<FootsStepsPlayer> player;

  void PlayStep(int i) {
    if (FootsStepsPlayer* p = player.Get()) p->PlayStep(i);
  }

  void Awake() override {
    AnimationEventReceiver::Register(*this, "PlayStep", [this](const AnimationEvent& e) { PlayStep(e.intParameter); });
  }

  static void Reflect(Reflector<FootStepAnimListener>& r) { r.Field("player", &FootStepAnimListener::player); }
};
