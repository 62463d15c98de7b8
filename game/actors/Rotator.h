#pragma once
// Spins its node about the vertical axis every physics step; the world rotation is replaced,
// not added to.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class Rotator : public Behaviour {
 public:
  float rotationSpeed = 90.0f;  // degrees per second
  float currentRotation = 0.0f;

  void FixedUpdate() override;

  static void Reflect(Reflector<Rotator>& r) { r.Field("rotationSpeed", &Rotator::rotationSpeed); }
};
