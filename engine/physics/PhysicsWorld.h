#pragma once
// The physics world of a scene, on Bullet. Add it to the frame loop as a system: each fixed
// step it syncs moved transforms in, applies drag and the bodies' pushes, steps Bullet, writes
// body poses back to their nodes, then calls OnTriggerEnter/Stay/Exit and
// OnCollisionEnter/Exit on the behaviours of the colliders' nodes (and of their bodies' nodes).
// Callbacks run after Bullet's step has returned; they may enable, disable or destroy
// colliders and bodies freely.
//
// A collider that is disabled, deactivated or destroyed while touching something ends those
// pairs silently: no Exit callback comes for it, and enabling it again inside a trigger gives
// a fresh Enter.
//
// Queries answer what the world held at the end of the last step, plus colliders enabled
// since. A node's layer is read when its collider is enabled and at every step: a layer
// changed in between counts from the next step on. Buffers are the caller's: a query never writes more than the buffer holds and answers
// how many entries it wrote. Queries and steps allocate nothing once warm.
//
// One world at a time is current (the most recent alive); components find it through
// Current(). Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class PhysicsSettings;
class RigidBody;
class Scene;
struct PhysicsWorldState;

class PhysicsWorld final : public EngineSystem, public CurrentInstance<PhysicsWorld> {
 public:
  // Picks up the colliders and bodies already enabled in `scene`. `settings` may be null
  // (every layer collides with every other, default gravity).
  explicit PhysicsWorld(Scene& scene, const PhysicsSettings* settings = nullptr);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Applies gravity, the layer collision matrix and the solver settings.
  void ApplySettings(const PhysicsSettings& settings);

  // EngineSystem: one Simulate(dt) per fixed step while automatic simulation is on.
  void FixedStep(float dt) override;
  bool AutoSimulation() const;
  void SetAutoSimulation(bool on);
  // Advances the world by dt [Limit: > 0; 0 or less does nothing], callbacks included.
  void Simulate(float dt);
  // Number of Simulate steps so far.
  int64_t StepCount() const;
  // Wall time of Bullet's own step in the last Simulate, seconds (the rest of the step is ours).
  double LastNativeStepSeconds() const;

  Vector3 Gravity() const;
  void SetGravity(Vector3 g);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool on);

  // The layer collision matrix (symmetric). Pairs already touching end at the next step.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Layers that `layer` collides with, as a mask.
  uint32_t CollisionMask(int layer) const;
  // Per-pair ignore (a weapon's colliders never touch their owner). Kept while both live;
  // a collider that belongs to a body stands for the body's whole solid shape.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Colliders overlapping the sphere / the capsule of segment p0-p1, on the layers of `mask`.
  int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, uint32_t mask = LayerMask::ALL,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  // Every collider overlapping the sphere, however many: `results` grows until they all fit
  // and keeps its size for the next query, so a caller that keeps it allocates only to grow.
  int OverlapSphereAll(Vector3 center, float radius, std::vector<Collider*>& results, uint32_t mask = LayerMask::ALL,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  int OverlapCapsule(Vector3 p0, Vector3 p1, float radius, std::span<Collider*> results,
                     uint32_t mask = LayerMask::ALL,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  // Nearest hit along the ray within maxDistance; false and `hit` untouched when none.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t mask = LayerMask::ALL,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
  // Every collider the ray crosses, one hit each, nearest first, at most results.size().
  int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                 uint32_t mask = LayerMask::ALL,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

  // Registration, called by the components' OnEnable/OnDisable.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void BodyChanged(RigidBody& b);

  // Counts for tests and benchmarks.
  int ColliderCount() const;
  int BodyCount() const;
  int TrackedPairCount() const;
  // Appends every collider registered in the world (for drawing them); reads only.
  void AppendColliders(std::vector<const Collider*>& out) const;

  // For the benchmark's comparison with raw Bullet: the underlying btDiscreteDynamicsWorld.
  void* NativeWorld() const;

 private:
  friend class RigidBody;
  std::unique_ptr<PhysicsWorldState> state_;
};
