#pragma once
// Evaluates the scene's animation once per frame, in the render phase before anything is
// drawn (add it to the frame loop before the render system): every enabled Animator of the
// scene, then every instanced player through the InstancedAnimationManager. Animators in
// "unscaledTime" mode use the real frame length, the others the game clock's.
//
// Animators register themselves while enabled, so a system made after the scene was built
// still finds them. Enabling, disabling or destroying animators from event handlers during
// the evaluation is safe. Current() is the most recently made system that is still alive.
// Main thread only.
#include <cstddef>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineSystem.h"

class Animator;
class Scene;

class AnimationSystem final : public EngineSystem, public CurrentInstance<AnimationSystem> {
 public:
  explicit AnimationSystem(Scene& scene);
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Render() override;
  // One evaluation with explicit frame lengths (benchmarks, tools).
  void Step(float dt, float unscaledDt);

  // Called by animators as they are enabled and disabled.
  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static std::size_t EnabledAnimatorCount();

 private:
  Scene& scene_;
};
