/*
 * Holds a body's settings and its unspent pushes, and tells the physics world about changes.
 * Setters other than SetDrag store the value and call BodyChanged when the body is in a world;
 * outside one the value is just kept. AddForce sorts pushes into four sums by ForceMode, which
 * PendingVelocityChange combines. OnEnable and OnDisable ask the world to add and remove the body.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/data/Reflector.h"
#include "engine/physics/PhysicsWorld.h"

// Names of the modes for reflection. The array size is fixed at 4, so a new mode needs both an
// entry and a larger size.
template <>
struct EnumTraits<CollisionDetectionMode> {
  static constexpr std::array<std::pair<CollisionDetectionMode, std::string_view>, 4> entries{{
      {CollisionDetectionMode::DISCRETE, "Discrete"},
      {CollisionDetectionMode::CONTINUOUS, "Continuous"},
      {CollisionDetectionMode::CONTINUOUS_DYNAMIC, "ContinuousDynamic"},
      {CollisionDetectionMode::CONTINUOUS_SPECULATIVE, "ContinuousSpeculative"},
  }};
};

namespace {
// PendingVelocityChange divides by the mass, so it must stay above zero.
constexpr float MIN_MASS = 1e-7f;

float GetMass(const RigidBody& b) { return b.Mass(); }
void SetMassField(RigidBody& b, float v) { b.SetMass(v); }
float GetDrag(const RigidBody& b) { return b.Drag(); }
void SetDragField(RigidBody& b, float v) { b.SetDrag(v); }
float GetAngularDrag(const RigidBody& b) { return b.AngularDrag(); }
float GetFriction(const RigidBody& b) { return b.Friction(); }
void SetFrictionField(RigidBody& b, float v) { b.SetFriction(v); }
void SetAngularDragField(RigidBody& b, float v) { b.SetAngularDrag(v); }
float GetMaxAngular(const RigidBody& b) { return b.MaxAngularVelocity(); }
void SetMaxAngularField(RigidBody& b, float v) { b.SetMaxAngularVelocity(v); }
bool GetGravity(const RigidBody& b) { return b.UseGravity(); }
void SetGravityField(RigidBody& b, bool v) { b.SetUseGravity(v); }
bool GetKinematic(const RigidBody& b) { return b.IsKinematic(); }
void SetKinematicField(RigidBody& b, bool v) { b.SetKinematic(v); }
CollisionDetectionMode GetDetection(const RigidBody& b) { return b.GetCollisionDetectionMode(); }
void SetDetectionField(RigidBody& b, CollisionDetectionMode v) { b.SetCollisionDetectionMode(v); }
int GetConstraintsField(const RigidBody& b) { return b.Constraints(); }
// The mask drops bits outside the six axis flags before the int is narrowed: 69 (64 + 5) becomes
// 5, which freezes position X and Z.
void SetConstraintsField(RigidBody& b, int v) { b.SetConstraints(static_cast<uint8_t>(v & FREEZE_ALL)); }
}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  // Covers a body destroyed while still in a world, which would otherwise be left with a dangling
  // reference.
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::Reflect(Reflector<RigidBody>& r) {
  // Values go in through the setters, so loaded data gets the same clamping as calls from code.
  r.Property<float>("mass", &GetMass, &SetMassField)
      .Property<float>("drag", &GetDrag, &SetDragField)
      .Property<float>("angularDrag", &GetAngularDrag, &SetAngularDragField)
      .Property<float>("friction", &GetFriction, &SetFrictionField)
      .Property<float>("maxAngularVelocity", &GetMaxAngular, &SetMaxAngularField)
      .Property<bool>("useGravity", &GetGravity, &SetGravityField)
      .Property<bool>("isKinematic", &GetKinematic, &SetKinematicField)
      .Property<CollisionDetectionMode>("collisionDetectionMode", &GetDetection, &SetDetectionField)
      .Property<int>("constraints", &GetConstraintsField, &SetConstraintsField);
}

void RigidBody::SetMass(float mass) {
  // Clamping comes before the comparison, so setting 0 and then -1 notifies the world at most
  // once.
  mass = std::max(mass, MIN_MASS);
  if (mass == mass_) return;
  mass_ = mass;
  if (world_) world_->BodyChanged(*this);
}

// Only stored: unlike the angular drag setter, this makes no BodyChanged call.
void RigidBody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }

void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetFriction(float friction) {
  friction = std::max(friction, 0.0f);
  if (friction == friction_) return;
  friction_ = friction;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetCenterOfMass(Vector3 local) {
  if (local == centerOfMass_) return;
  centerOfMass_ = local;
  if (world_) world_->BodyChanged(*this);
}

Vector3 RigidBody::WorldCenterOfMass() const { return transform().TransformPoint(centerOfMass_); }

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  // Drops pushes gathered while dynamic, so they cannot act later if the body becomes dynamic
  // again. AddForce adds none while it is kinematic.
  if (on) pendingImpulse_ = pendingVelocityChange_ = pendingAcceleration_ = pendingForce_ = Vector3{};
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == detection_) return;
  detection_ = mode;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetConstraints(uint8_t freezeFlags) {
  if (freezeFlags == constraints_) return;
  constraints_ = freezeFlags;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::FORCE: pendingForce_ += force; break;
    case ForceMode::ACCELERATION: pendingAcceleration_ += force; break;
    case ForceMode::IMPULSE: pendingImpulse_ += force; break;
    case ForceMode::VELOCITY_CHANGE: pendingVelocityChange_ += force; break;
  }
}

void RigidBody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
  Vector3 com = WorldCenterOfMass();
  float distance = Vector3::Distance(com, center);
  // Rejecting a radius of zero or less here keeps the division below valid, and the distance test
  // keeps the scale above zero.
  if (radius <= 0.0f || distance >= radius) return;
  // Only the direction uses the lowered centre; the distance above was measured to the real one.
  // With force 10, radius 4 and distance 1 the push is 10 * (1 - 0.25) = 7.5.
  Vector3 dir = (com - (center - Vector3::Up() * upwardsModifier)).Normalized();
  AddForce(dir * (force * (1.0f - distance / radius)), mode);
}

Vector3 RigidBody::PendingVelocityChange(float dt) const {
  // With mass 2 and dt 0.02, an impulse of 4 gives 2, a velocity change of 0.5 stays 0.5, an
  // acceleration of 10 gives 0.2 and a force of 100 gives 1: 3.7 in all. The sums are left as they
  // are.
  return pendingImpulse_ / mass_ + pendingVelocityChange_ + pendingAcceleration_ * dt + pendingForce_ * (dt / mass_);
}

Vector3 RigidBody::Position() const { return transform().Position(); }

Quaternion RigidBody::Rotation() const { return transform().Rotation(); }

void RigidBody::OnEnable() {
  // With no current world the body stays outside, and its setters and velocities work on the
  // stored values alone.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}
