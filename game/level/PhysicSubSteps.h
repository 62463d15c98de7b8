#pragma once
// Replaces the physics world's own stepping with `subSteps` shorter steps per fixed step,
// for levels whose fast bodies tunnel through thin colliders. Automatic simulation stays off
// once this is created; with `subSteps` <= 0 the world does not advance at all.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class PhysicSubSteps : public Behaviour {
 public:
  int32_t subSteps = 1;

  void Awake() override;
  void FixedUpdate() override;

  static void Reflect(Reflector<PhysicSubSteps>& r) { r.Field("subSteps", &PhysicSubSteps::subSteps); }
};
