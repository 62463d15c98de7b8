// The RigidBody operations that read or write the Bullet body directly.
#include <cassert>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"

Vector3 RigidBody::Velocity() const {
#ifndef NDEBUG
  if (world_) {
    const Vector3 native = FromBt(world_->state_->Native(proxy_)->getLinearVelocity());
    // The comparison is bit for bit, so even 0 against -0 fails. Code that writes Bullet's linear
    // velocity must refresh velocity_ from it.
    assert(std::memcmp(&native, &velocity_, sizeof native) == 0 && "the kept velocity missed a write to Bullet's");
  }
#endif
  return velocity_;
}

void RigidBody::SetVelocity(Vector3 v) {
  if (!world_) {
    velocity_ = v;
    return;
  }
  if (isKinematic_) return;
  btRigidBody* rb = world_->state_->Native(proxy_);
  // The linear factor scales each axis: with a factor of (1, 0, 1), a wanted (3, 2, 0) becomes (3,
  // 0, 0). Reading the result back keeps velocity_ equal to what Bullet holds, not to what was
  // asked.
  rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
  velocity_ = FromBt(rb->getLinearVelocity());
  // Bullet does not move a sleeping body, so a real velocity must wake it; writing zero leaves a
  // sleeper asleep.
  if (!(v == Vector3{})) rb->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
  // Unlike the linear velocity, the spin has no kept copy inside a world and is read from Bullet
  // each time.
  if (!world_) return angularVelocity_;
  return FromBt(world_->state_->Native(proxy_)->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vector3 w) {
  if (!world_) {
    angularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  btRigidBody* rb = world_->state_->Native(proxy_);
  rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
  if (!(w == Vector3{})) rb->activate(true);
}

void RigidBody::MovePosition(Vector3 position) {
  if (!world_ || !isKinematic_) {
    transform().SetPosition(position);
    return;
  }
  ObjectRecord& o = world_->state_->BodyRecord(proxy_);
  // The target is a full pose. The first move since the last target fills the other half with the
  // current rotation; a later one keeps what MoveRotation set, so both calls combine in either
  // order.
  if (!o.hasKinematicTarget) o.kinematicTargetRot = transform().Rotation();
  o.kinematicTarget = position;
  o.hasKinematicTarget = true;
}

void RigidBody::MoveRotation(Quaternion rotation) {
  if (!world_ || !isKinematic_) {
    transform().SetRotation(rotation);
    return;
  }
  ObjectRecord& o = world_->state_->BodyRecord(proxy_);
  if (!o.hasKinematicTarget) o.kinematicTarget = transform().Position();
  o.kinematicTargetRot = rotation.Normalized();
  o.hasKinematicTarget = true;
}

bool RigidBody::IsSleeping() const {
  // Bodies outside a world and kinematic ones count as awake.
  if (!world_ || isKinematic_) return false;
  return !world_->state_->Native(proxy_)->isActive();
}

void RigidBody::WakeUp() {
  if (world_) world_->state_->Native(proxy_)->activate(true);
}

void RigidBody::Sleep() {
  if (!world_ || isKinematic_) return;
  btRigidBody* rb = world_->state_->Native(proxy_);
  rb->setLinearVelocity(btVector3(0, 0, 0));
  // The kept copy is cleared along with Bullet's velocity, or the debug check in Velocity would
  // fail.
  velocity_ = Vector3{};
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}
