/*
 * Takes a pickup on trigger contact: its effect is spawned and aimed at anchors on the picker,
 * listeners are told, then the object goes back through the pools manager. SpawnFx asks
 * GetForceFieldTarget for the anchor of each pin.
 */
#include "game/actors/PickupPicker.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PositionConstraint.h"
#include "game/actors/ForceFieldTarget.h"
#include "game/toolkit/PoolsManager.h"

Node* PickupPicker::SpawnFx(Node& spawner, Node& target, const Toolkit::FX* effectTemplate) {
  Toolkit::FX* played = Toolkit::FX::TryPlayInstance(effectTemplate, &spawner, spawner.Parent());
  if (!played) return nullptr;
  Node* fx = &played->node();
  std::vector<ForceFieldTarget*> pins;
  fx->GetComponentsInChildren(pins, true);
  for (ForceFieldTarget* pin : pins) {
    // A pooled copy keeps the constraint of its last use: aim it anew.
    auto* constraint = pin->node().GetComponent<PositionConstraint>();
    if (!constraint) constraint = pin->node().AddComponent<PositionConstraint>();
    constraint->SetSources({ConstraintSource{&GetForceFieldTarget(target, pin->targetPosId), 1.0f}});
    constraint->constraintActive = true;
  }
  return fx;
}

Node& PickupPicker::GetForceFieldTarget(Node& obj, std::string_view id) {
  std::vector<ForceFieldTargetPos*> anchors;
  obj.GetComponentsInChildren(anchors, true);
  for (ForceFieldTargetPos* anchor : anchors) {
    if (anchor->id == id) return anchor->node();
  }
  // Falling back to the object itself means a pin always has something to follow, even with an
  // unknown id.
  return obj;
}

void PickupPicker::OnTriggerEnter(Collider& other) {
  Pickup* pickup = other.node().GetComponentInParent<Pickup>();
  // A pickup already taken this frame is parked or only waiting for its destroy.
  if (!pickup || pickup->node().IsDestroyPending() || !pickup->node().ActiveInHierarchy()) return;
  // The effect hangs under the pickup's parent, not the pickup, so releasing the pickup does not
  // take it along.
  SpawnFx(pickup->node(), node(), pickup->pickFx.Get());
  // Listeners run before the release because they receive a pointer to the pickup and may still
  // read its type and qty.
  onPickup.Invoke(pickup);
  Toolkit::PoolsManager::ReleaseObject(&pickup->node());
}
