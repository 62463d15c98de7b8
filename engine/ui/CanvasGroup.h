#pragma once
// Opacity and interaction switches for a whole subtree. Alphas multiply down the tree;
// a group that `ignoreParentGroups` stops the walk upwards. A subtree is interactable
// only when every group above it (up to such a stop) is, and catches raycasts only when
// every group above it blocks raycasts. Clips fade a group through its float "alpha".
#include "engine/anim/AnimatedPropertyTarget.h"
#include "engine/core/Component.h"
#include "engine/data/Reflector.h"

class Node;

class CanvasGroup : public Component, public AnimatedPropertyTarget {
 public:
  float alpha = 1.0f;  // [Limit: 0..1]
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Combined values for a node, from the groups on it and its ancestors.
  static float EffectiveAlpha(const Node& node);
  static bool IsInteractable(const Node& node);
  static bool BlocksRaycasts(const Node& node);

  void SetAnimatedFloat(const std::string& name, int id, float value) override;
  void SetAnimatedColor(const std::string& /*name*/, int /*id*/, Color /*value*/) override {}
  float GetAnimatedFloat(const std::string& name, int id) const override;
  Color GetAnimatedColor(const std::string& /*name*/, int /*id*/) const override { return Color::White(); }

  static void Reflect(Reflector<CanvasGroup>& r) {
    r.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};
