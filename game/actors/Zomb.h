#pragma once
// A test behaviour for the instanced player: switches instancing on and plays clip
// `animIdx`; each press of the primary pointer button plays the next clip, or, with
// `forceIdx` set, clip forceIdx + 1 and then forceIdx at once (a restart through another
// clip).
#include <cstdint>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class Zomb : public Behaviour {
 public:
  Ref<InstancedAnimationPlayer> instancing;
  int32_t animIdx = 0;
  int32_t forceIdx = -1;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<Zomb>& r) {
    r.Field("instancing", &Zomb::instancing).Field("animIdx", &Zomb::animIdx).Field("forceIdx", &Zomb::forceIdx);
  }
};
