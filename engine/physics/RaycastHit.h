#pragma once
// One answer of a ray cast. `collider` is valid until the colliders change (the next
// step or enable/disable); keep a Ref<Collider> to hold on to it.
#include "engine/core/math/Vector3.h"

class Collider;
class RigidBody;

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};      // of the surface hit, facing the ray's origin side
  float distance = 0.0f; // from the ray's origin along its unit direction
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // the collider's body, or null when static
};
