/*
 * Steps the enabled animators of one scene, then the instanced players. The registry is shared by
 * all scenes, and each animator stores its own slot in it, which makes removal quick. Event
 * handlers can change the registry in the middle of a walk, so removal then only empties the slot,
 * and the list is closed up when the outermost Step ends.
 */
#include "engine/anim/AnimationSystem.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace {
// Animators unregister in OnDisable/OnDestroy, so an entry never outlives its animator.
struct Registry {
  std::vector<Animator*> list;
  // A depth and not a flag, because a handler may call Step again while an outer walk is running.
  int stepping = 0;
  bool holes = false;
};

Registry& GetRegistry() {
  static Registry r;
  return r;
}
}  // namespace

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) {}

void AnimationSystem::Render() { Step(Time::deltaTime, Time::unscaledDeltaTime); }

void AnimationSystem::Step(float dt, float unscaledDt) {
  Registry& r = GetRegistry();
  ++r.stepping;
  // Animators enabled by handlers during the walk wait for the next frame.
  const std::size_t n = r.list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = r.list[i];
    // Skips slots emptied during the walk and animators of other scenes.
    if (!a || a->node().GetScene() != &scene_) continue;
    a->Step(a->updateMode == AnimatorUpdateMode::UNSCALED_TIME ? unscaledDt : dt);
  }
  if (--r.stepping == 0 && r.holes) {
    std::erase(r.list, nullptr);
    // Closing the gaps moves animators, so their stored slots must be written again.
    for (std::size_t i = 0; i < r.list.size(); ++i) r.list[i]->registryIndex_ = static_cast<int>(i);
    r.holes = false;
  }
  InstancedAnimationManager::Instance().Step(dt, &scene_);
}

void AnimationSystem::Add(Animator& animator) {
  // A slot of 0 or more means already registered; a second entry would step the animator twice per
  // frame.
  if (animator.registryIndex_ >= 0) return;
  Registry& r = GetRegistry();
  animator.registryIndex_ = static_cast<int>(r.list.size());
  r.list.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  const int i = animator.registryIndex_;
  if (i < 0) return;
  Registry& r = GetRegistry();
  animator.registryIndex_ = -1;
  if (r.stepping > 0) {
    // Moving the last animator here during a walk could make the walk miss it.
    r.list[static_cast<std::size_t>(i)] = nullptr;
    r.holes = true;
    return;
  }
  // Fills the gap with the last entry: removing slot 1 of 4 moves slot 3 there. When the animator
  // is itself the last, its slot must stay -1.
  Animator* last = r.list.back();
  r.list[static_cast<std::size_t>(i)] = last;
  r.list.pop_back();
  if (last != &animator) last->registryIndex_ = i;
}

std::size_t AnimationSystem::EnabledAnimatorCount() {
  std::size_t n = 0;
  for (Animator* a : GetRegistry().list) n += a ? 1 : 0;
  return n;
}
