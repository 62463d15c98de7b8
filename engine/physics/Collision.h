#pragma once
// What OnCollisionEnter/Exit receive. Valid during the call only: keep Ref<> handles, not
// these pointers, when something must outlive it.
#include <array>

#include "engine/core/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

class Collider;
class Node;
class RigidBody;

struct Collision {
  static constexpr int MAX_CONTACTS = 4;

  Collider* collider = nullptr;      // the other collider
  RigidBody* rigidbody = nullptr;    // the other collider's body, or null when static
  Collider* thisCollider = nullptr;  // the collider on the receiving side
  Vector3 relativeVelocity{};        // other body's velocity minus ours, at the contact
  std::array<ContactPoint, MAX_CONTACTS> contacts{};
  int contactCount = 0;              // 0 for OnCollisionExit

  Node& node() const;  // the other collider's node
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};
