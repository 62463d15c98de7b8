#pragma once
// A controller that plays another controller's state machine with some clips replaced
// (designer data, or made at run time around an animator's current controller):
//
//   { "$type": "AnimatorOverrideController", "controller": "anim/controllers/Character",
//     "overrides": [ { "original": "anim/clips/Won", "override": "anim/clips/Dance2" } ] }
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/data/Reflector.h"

struct ClipOverride {
  const AnimationClip* original = nullptr;
  const AnimationClip* replacement = nullptr;

  static void Reflect(Reflector<ClipOverride>& r) {
    r.Field("original", &ClipOverride::original).Field("override", &ClipOverride::replacement);
  }
};

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController() = default;
  // Wraps `base`; `keepAlive` owns it when it was made at run time (may be null).
  AnimatorOverrideController(const RuntimeAnimatorController* base,
                             std::shared_ptr<const RuntimeAnimatorController> keepAlive);

  const RuntimeAnimatorController* Base() const { return controller_; }
  // Plays `replacement` wherever the state machine names `original`; null removes the mapping.
  void SetOverride(const AnimationClip* original, const AnimationClip* replacement);
  const AnimationClip* GetOverride(const AnimationClip* original) const;
  const std::vector<ClipOverride>& Overrides() const { return overrides_; }

  const AnimatorController* Graph() const override;
  const AnimationClip* ResolveClip(const AnimationClip* clip) const override;
  uint32_t Version() const override;
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<AnimatorOverrideController>& r) {
    r.Field("controller", &AnimatorOverrideController::controller_)
        .Field("overrides", &AnimatorOverrideController::overrides_);
  }

 private:
  const RuntimeAnimatorController* controller_ = nullptr;
  std::shared_ptr<const RuntimeAnimatorController> keepAlive_;
  std::vector<ClipOverride> overrides_;
  uint32_t version_ = 0;
};
