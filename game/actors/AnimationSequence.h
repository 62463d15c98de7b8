#pragma once
// One clip of a sequence the instanced player plays for a parameter match.
#include <string>

#include "engine/data/Reflector.h"

struct AnimationSequence {
  bool nextOnEndTime = false;  // go on to the next entry when this clip ends
  bool waitExitTime = false;   // may not be interrupted; goes on to the next entry when it ends
  std::string animationId;     // the clip's name in the instanced library

  static void Reflect(Reflector<AnimationSequence>& r) {
    r.Field("nextOnEndTime", &AnimationSequence::nextOnEndTime)
        .Field("waitExitTime", &AnimationSequence::waitExitTime)
        .Field("animationId", &AnimationSequence::animationId);
  }
};
