#pragma once
// A row of the match table: when the parameter `id` takes `value` (a float counts as true
// when not zero), the instanced player plays `animations`, cross-fading into the first one
// over `fadeDuration` seconds when that is positive.
//   { "parameter": "Fallen", "value": true, "fadeDuration": 0.05,
//     "animations": [ { "animationId": "Fall" } ] }
// Designers name the parameter; `id`, its hash, is filled when the wrapper is created.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Reflector.h"
#include "game/actors/AnimationSequence.h"

struct ParameterMatching {
  std::string parameter;
  int32_t id = 0;
  bool value = true;
  std::vector<AnimationSequence> animations;
  float fadeDuration = -1.0f;

  static void Reflect(Reflector<ParameterMatching>& r) {
    r.Field("parameter", &ParameterMatching::parameter)
        .Field("id", &ParameterMatching::id)
        .Field("value", &ParameterMatching::value)
        .Field("animations", &ParameterMatching::animations)
        .Field("fadeDuration", &ParameterMatching::fadeDuration);
  }
};
