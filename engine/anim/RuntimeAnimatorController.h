#pragma once
// What an animator plays: a state machine (AnimatorController) or an override of one that
// swaps some of its clips (AnimatorOverrideController).
#include <cstdint>

#include "engine/data/Asset.h"

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public Asset {
 public:
  // The state machine underneath, or null when it is not set.
  virtual const AnimatorController* Graph() const = 0;
  // The clip to play where the state machine names `clip`.
  virtual const AnimationClip* ResolveClip(const AnimationClip* clip) const = 0;
  // Changes whenever ResolveClip would answer differently, so animators know to rebind.
  virtual uint32_t Version() const { return 0; }
};
