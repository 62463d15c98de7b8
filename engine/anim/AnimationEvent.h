#pragma once
// A named operation a clip calls at a time of its pass, with optional arguments. It is
// delivered to the behaviours of the animator's node that registered the name
// (AnimationEventReceiver).
#include <string>

#include "engine/data/Reflector.h"

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip [Limit: 0 to the clip's length]
  std::string functionName;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;

  static void Reflect(Reflector<AnimationEvent>& r) {
    r.Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("floatParameter", &AnimationEvent::floatParameter);
  }
};
