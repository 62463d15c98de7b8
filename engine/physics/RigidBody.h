#pragma once
// A dynamic (or kinematic) body. Colliders on its node and on descendants without a body of
// their own move with it. The node's world pose is the body's pose: the physics step writes
// it back to the transform, and moving the transform from code teleports the body.
//
// Drag works the way the movement code assumes: each step the velocity is first scaled by
// (1 - drag * dt), floored at zero, and then the step's pushes are added, so a movement step
// that aims at a wanted velocity reaches it exactly (gravity and contacts come on top).
//
// Pushes (AddForce) accumulate until the next physics step; kinematic bodies ignore them.
// Everything here is main-thread only.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/ForceMode.h"

class PhysicsWorld;
template <class C>
class Reflector;

// DISCRETE tests at step ends only; the continuous modes sweep a sphere between steps
// (Bullet has one continuous method, so CONTINUOUS_DYNAMIC and CONTINUOUS_SPECULATIVE use it).
enum class CollisionDetectionMode : uint8_t { DISCRETE, CONTINUOUS, CONTINUOUS_DYNAMIC, CONTINUOUS_SPECULATIVE };

// Axes the physics step may not move or turn the body along (bit flags).
enum RigidbodyConstraints : uint8_t {
  FREEZE_NONE = 0,
  FREEZE_POSITION_X = 1,
  FREEZE_POSITION_Y = 2,
  FREEZE_POSITION_Z = 4,
  FREEZE_POSITION = 7,
  FREEZE_ROTATION_X = 8,
  FREEZE_ROTATION_Y = 16,
  FREEZE_ROTATION_Z = 32,
  FREEZE_ROTATION = 56,
  FREEZE_ALL = 63,
};

class RigidBody final : public Behaviour {
 public:
  RigidBody();
  ~RigidBody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);  // [Limit: > 0]; smaller values are raised to 1e-7
  float Drag() const { return drag_; }
  void SetDrag(float drag);  // [Limit: >= 0] per second
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // [Limit: >= 0] per second
  // Sliding friction of the body's contacts; it multiplies with the other side's (static
  // colliders have 0.5), so 0 slides along everything.
  float Friction() const { return friction_; }
  void SetFriction(float friction);  // [Limit: >= 0]
  // Local to the node. Pushes act at this point, so they never turn the body.
  Vector3 CenterOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  Vector3 WorldCenterOfMass() const;
  // Largest spin in radians per second; 0 means physics never spins the body.
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  CollisionDetectionMode GetCollisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  uint8_t Constraints() const { return constraints_; }
  void SetConstraints(uint8_t freezeFlags);

  // World velocity of the centre of mass. Writing takes effect at once.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::FORCE);
  // Pushes away from `center` with `force` scaled by (1 - distance / radius), floored at
  // zero: full at the centre, zero at the radius and beyond. The distance is measured to the
  // body's world centre of mass; a body exactly at the centre has no direction and is not
  // pushed. upwardsModifier lowers the centre by that much for the direction only.
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::FORCE);
  // The pushes added since the last step, as the velocity change they will make in a step of
  // `dt` (before drag). For tests and debugging.
  Vector3 PendingVelocityChange(float dt) const;

  Vector3 Position() const;
  Quaternion Rotation() const;
  // Kinematic bodies travel to the pose in the next step (pushing what they meet); dynamic
  // ones are placed there at once.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<RigidBody>& r);

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldState;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float friction_ = 0.5f;
  Vector3 centerOfMass_{};
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode detection_ = CollisionDetectionMode::DISCRETE;
  uint8_t constraints_ = FREEZE_NONE;
  // Outside a world, the velocity a body re-enabled starts with. In one, a copy of Bullet's,
  // taken after every write and every step: a crowd reads it every step without reaching
  // through the world's records into Bullet's body.
  Vector3 velocity_{};

  // Pushes since the last step, by how they scale.
  Vector3 pendingImpulse_{};         // / m
  Vector3 pendingVelocityChange_{};  // as is
  Vector3 pendingAcceleration_{};    // * dt
  Vector3 pendingForce_{};           // * dt / m
  Vector3 angularVelocity_{};  // kept while outside a world

  PhysicsWorld* world_ = nullptr;
  int proxy_ = -1;
};
