#include "game/actors/PickupPicker.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PositionConstraint.h"
#include "game/actors/EffectSpawner.h"
#include "game/actors/ForceFieldTarget.h"

Node* PickupPicker::SpawnFx(Node& spawner, Node& target, const Node* effectTemplate) {
  if (!effectTemplate) return nullptr;
  Node* fx = EffectSpawner::Play(*effectTemplate, spawner);
  if (!fx) return nullptr;
  std::vector<ForceFieldTarget*> pins;
  fx->GetComponentsInChildren(pins, true);
  for (ForceFieldTarget* pin : pins) {
    auto* constraint = pin->node().AddComponent<PositionConstraint>();
    constraint->AddSource({&GetForceFieldTarget(target, pin->targetPosId), 1.0f});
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
  return obj;
}

void PickupPicker::OnTriggerEnter(Collider& other) {
  Pickup* pickup = other.node().GetComponentInParent<Pickup>();
  // A pickup already taken this frame is only waiting for its destroy.
  if (!pickup || pickup->node().IsDestroyPending()) return;
  SpawnFx(pickup->node(), node(), pickup->pickFx.Get());
  onPickup.Invoke(pickup);
  Destroy(&pickup->node());
}
