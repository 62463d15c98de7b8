/*
 * Tells the type registry about the physics types and the base each one derives from; repeated
 * calls do nothing.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PositionConstraint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

void RegisterPhysicsTypes() {
  // RigidBody stands for the whole set: once it is known, everything here is skipped, so it must
  // not be registered separately beforehand.
  if (TypeRegistry::Of<RigidBody>()) return;
  // Collider goes in before the four shapes that name it as their base.
  TypeRegistry::Register<Collider, Behaviour>("Collider");
  TypeRegistry::Register<BoxCollider, Collider>("BoxCollider");
  TypeRegistry::Register<SphereCollider, Collider>("SphereCollider");
  TypeRegistry::Register<CapsuleCollider, Collider>("CapsuleCollider");
  TypeRegistry::Register<MeshCollider, Collider>("MeshCollider");
  TypeRegistry::Register<RigidBody, Behaviour>("RigidBody");
  TypeRegistry::Register<PositionConstraint, Behaviour>("PositionConstraint");
  TypeRegistry::Register<PhysicsSettings>("PhysicsSettings");
}
