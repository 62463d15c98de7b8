/*
 * Folds the groups from a node up to the root into one opacity or one yes/no answer, recomputed on
 * every query; the three static queries share one walk and differ only in their callback.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace {
// Calls fn on each group from the node upwards until one ignores its parents.
template <class Fn>
void WalkGroups(const Node& node, Fn&& fn) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (const auto* g = n->GetComponent<CanvasGroup>()) {
      // The group that ignores its parents is itself counted before the walk ends.
      if (!fn(*g) || g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Node& node) {
  float a = 1.0f;
  WalkGroups(node, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::IsInteractable(const Node& node) {
  bool ok = true;
  // The assigned value is also the walk's continue flag, so the first false ends it. With no group
  // at all the answer stays true.
  WalkGroups(node, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
  bool ok = true;
  WalkGroups(node, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

void CanvasGroup::SetAnimatedFloat(const std::string& name, int, float value) {
  if (name == "alpha") alpha = value;
}

float CanvasGroup::GetAnimatedFloat(const std::string& name, int) const { return name == "alpha" ? alpha : 0.0f; }
