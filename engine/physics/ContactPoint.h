#pragma once
// One point of a contact between two colliders, seen from `thisCollider`: the normal points
// from `otherCollider` toward `thisCollider` (a ball landing on the ground sees it point up).
#include "engine/core/math/Vector3.h"

class Collider;

struct ContactPoint {
  Vector3 point{};
  Vector3 normal{};
  float separation = 0.0f;  // negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};
