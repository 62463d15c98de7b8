#pragma once
// On the player: a trigger volume that takes the pickups it touches. The pickup's effect
// plays and flies to the picker, onPickup fires, and the pickup is destroyed in that frame.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Reflector.h"
#include "game/actors/Pickup.h"
#include "game/toolkit/FX.h"

class PickupPicker : public Behaviour {
 public:
  Event<Pickup*> onPickup;

  // Plays the effect at the spawner (parented to its parent) and pins every ForceFieldTarget
  // of the copy to its anchor in `target`. Null effect: nothing.
  static Node* SpawnFx(Node& spawner, Node& target, const Toolkit::FX* effectTemplate);
  // The first ForceFieldTargetPos under `obj` with that id, else `obj` itself.
  static Node& GetForceFieldTarget(Node& obj, std::string_view id);

  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<PickupPicker>&) {}
};
