/*
 * Swaps clips in another controller's state machine without copying that machine. The graph comes
 * from the base controller, while clip lookups try this object's own list before falling back to
 * the base, so overrides can be stacked. The version number covers both levels, and validation
 * checks the list against the clips the base's states name.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"
#include "engine/data/LoadContext.h"

AnimatorOverrideController::AnimatorOverrideController(const RuntimeAnimatorController* base,
                                                       std::shared_ptr<const RuntimeAnimatorController> keepAlive)
    : controller_(base), keepAlive_(std::move(keepAlive)) {}

void AnimatorOverrideController::SetOverride(const AnimationClip* original, const AnimationClip* replacement) {
  if (!original) return;
  auto it = std::find_if(overrides_.begin(), overrides_.end(),
                         [original](const ClipOverride& o) { return o.original == original; });
  if (!replacement) {
    if (it != overrides_.end()) overrides_.erase(it);
  } else if (it != overrides_.end()) {
    it->replacement = replacement;
  } else {
    overrides_.push_back({original, replacement});
  }
  // Counts even a removal that found no mapping; a null original leaves the version as it was.
  ++version_;
}

const AnimationClip* AnimatorOverrideController::GetOverride(const AnimationClip* original) const {
  // The first match wins, so a second entry for the same original in loaded data has no effect.
  for (const auto& o : overrides_) {
    if (o.original == original) return o.replacement;
  }
  return nullptr;
}

const AnimatorController* AnimatorOverrideController::Graph() const {
  return controller_ ? controller_->Graph() : nullptr;
}

// A replacement found here is not looked up again: if the base turns Walk into Run and this one
// turns Run into Jog, a state naming Walk gets Run.
const AnimationClip* AnimatorOverrideController::ResolveClip(const AnimationClip* clip) const {
  if (const AnimationClip* own = GetOverride(clip)) return own;
  return controller_ ? controller_->ResolveClip(clip) : clip;
}

uint32_t AnimatorOverrideController::Version() const {
  return version_ + (controller_ ? controller_->Version() : 0u);
}

void AnimatorOverrideController::Validate(LoadContext& ctx) {
  if (!controller_) {
    LoadContext::Scope s(ctx, "controller");
    ctx.Error("expected the path of the controller to override, got none");
    return;
  }
  const AnimatorController* graph = controller_->Graph();
  LoadContext::Scope os(ctx, "overrides");
  for (std::size_t i = 0; i < overrides_.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    const ClipOverride& o = overrides_[i];
    if (!o.original || !o.replacement) {
      ctx.Error("expected both \"original\" and \"override\" clips");
      continue;
    }
    // Compares with the clips named in the graph, not with those the base puts in their place.
    const bool used = graph && std::any_of(graph->states.begin(), graph->states.end(),
                                           [&](const AnimatorStateDef& st) { return st.clip == o.original; });
    if (!used) {
      LoadContext::Scope n(ctx, "original");
      ctx.Error("expected a clip that a state of " + controller_->AssetPath() + " plays, " + o.original->AssetPath() +
                " is not one");
    }
  }
}
