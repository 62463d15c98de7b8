#pragma once
// Marks a collider of a weapon: enemies its contacts touch are shoved (WeaponHandler), and
// it never collides with its holder.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class WeaponCollider : public Behaviour {
 public:
  Ref<Collider> collider;  // the collider on this node, cached at creation

  // The cached collider; looked up when asked before creation ran (the weapon collects its
  // colliders before their own Awake).
  Collider* Get() {
    if (!collider) collider = node().GetComponent<Collider>();
    return collider.Get();
  }

  void Awake() override { collider = node().GetComponent<Collider>(); }
};
