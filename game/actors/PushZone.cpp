#include "game/actors/PushZone.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

void PushZone::OnTriggerStay(Collider& other) {
  // Stay callbacks come once per physics step, after it: the push lands in the next step.
  if (RigidBody* body = other.node().GetComponentInParent<RigidBody>()) {
    body->AddForce(transform().Rotation() * pushVelocity, ForceMode::VELOCITY_CHANGE);
  }
}
