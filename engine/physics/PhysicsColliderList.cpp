/*
 * Appends the collider of each occupied record to the caller's list without clearing it.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"

void PhysicsWorld::AppendColliders(std::vector<const Collider*>& out) const {
  for (const ColliderRecord& record : state_->colliders) {
    if (record.collider) out.push_back(record.collider);
  }
}
