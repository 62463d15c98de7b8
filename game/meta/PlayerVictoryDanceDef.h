/*
 * Adds an animation clip to the fields inherited from CustomizableDef and registers them together
 * for the reflector.
 */
#pragma once
// A dance the player performs on victory.
#include "engine/anim/AnimationClip.h"
#include "engine/data/Reflector.h"
#include "game/meta/CustomizableDef.h"

class PlayerVictoryDanceDef : public CustomizableDef {
 public:
  // Stays null until something assigns it.
  const AnimationClip* animClip = nullptr;

  static void Reflect(Reflector<PlayerVictoryDanceDef>& r) {
    ReflectBase(r);
    r.Field("animClip", &PlayerVictoryDanceDef::animClip);
  }
};
