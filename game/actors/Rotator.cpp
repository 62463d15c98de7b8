/*
 * Accumulates an angle from currentRotation and rebuilds the world rotation from it in each
 * physics step.
 */
#include "game/actors/Rotator.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"

void Rotator::FixedUpdate() {
  // At 90 degrees per second, a 0.02 s step adds 1.8 degrees.
  currentRotation += rotationSpeed * Time::fixedDeltaTime;
  transform().SetRotation(Quaternion::AngleAxis(currentRotation, Vector3::Up()));
}
