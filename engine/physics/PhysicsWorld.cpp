#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

// Registration only, while the Bullet-backed world is being written.
struct PhysicsWorldState {
  Scene* scene = nullptr;
  bool autoSimulation = true;
  int64_t steps = 0;
  int colliders = 0;
  int bodies = 0;
};

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene, const PhysicsSettings*) : state_(std::make_unique<PhysicsWorldState>()) {
  state_->scene = &scene;
  g_current = this;
}
PhysicsWorld::~PhysicsWorld() {
  if (g_current == this) g_current = nullptr;
}
PhysicsWorld* PhysicsWorld::Current() { return g_current; }
void PhysicsWorld::ApplySettings(const PhysicsSettings&) {}
void PhysicsWorld::FixedStep(float dt) {
  if (state_->autoSimulation) Simulate(dt);
}
bool PhysicsWorld::AutoSimulation() const { return state_->autoSimulation; }
void PhysicsWorld::SetAutoSimulation(bool on) { state_->autoSimulation = on; }
void PhysicsWorld::Simulate(float dt) {
  if (dt > 0.0f) ++state_->steps;
}
int64_t PhysicsWorld::StepCount() const { return state_->steps; }
Vector3 PhysicsWorld::Gravity() const { return {0.0f, -9.81f, 0.0f}; }
void PhysicsWorld::SetGravity(Vector3) {}
bool PhysicsWorld::QueriesHitTriggers() const { return true; }
void PhysicsWorld::SetQueriesHitTriggers(bool) {}
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const { return false; }
uint32_t PhysicsWorld::CollisionMask(int) const { return LayerMask::ALL; }
void PhysicsWorld::IgnoreCollision(Collider&, Collider&, bool) {}
bool PhysicsWorld::GetIgnoreCollision(const Collider&, const Collider&) const { return false; }
int PhysicsWorld::OverlapSphere(Vector3, float, std::span<Collider*>, uint32_t, QueryTriggerInteraction) { return 0; }
int PhysicsWorld::OverlapCapsule(Vector3, Vector3, float, std::span<Collider*>, uint32_t, QueryTriggerInteraction) {
  return 0;
}
bool PhysicsWorld::Raycast(Vector3, Vector3, RaycastHit&, float, uint32_t, QueryTriggerInteraction) { return false; }
int PhysicsWorld::RaycastAll(Vector3, Vector3, std::span<RaycastHit>, float, uint32_t, QueryTriggerInteraction) {
  return 0;
}
void PhysicsWorld::AddCollider(Collider& c) {
  c.world_ = this;
  c.proxy_ = state_->colliders++;
}
void PhysicsWorld::RemoveCollider(Collider& c) {
  c.world_ = nullptr;
  c.proxy_ = -1;
  --state_->colliders;
}
void PhysicsWorld::ColliderChanged(Collider&) {}
void PhysicsWorld::AddBody(RigidBody& b) {
  b.world_ = this;
  b.proxy_ = state_->bodies++;
}
void PhysicsWorld::RemoveBody(RigidBody& b) {
  b.world_ = nullptr;
  b.proxy_ = -1;
  --state_->bodies;
}
void PhysicsWorld::BodyChanged(RigidBody&) {}
int PhysicsWorld::ColliderCount() const { return state_->colliders; }
int PhysicsWorld::BodyCount() const { return state_->bodies; }
int PhysicsWorld::TrackedPairCount() const { return 0; }
void* PhysicsWorld::NativeWorld() const { return nullptr; }

Vector3 RigidBody::Velocity() const { return velocity_; }
void RigidBody::SetVelocity(Vector3 v) { velocity_ = v; }
Vector3 RigidBody::AngularVelocity() const { return angularVelocity_; }
void RigidBody::SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }
void RigidBody::MovePosition(Vector3 p) { transform().SetPosition(p); }
void RigidBody::MoveRotation(Quaternion r) { transform().SetRotation(r); }
bool RigidBody::IsSleeping() const { return false; }
void RigidBody::WakeUp() {}
void RigidBody::Sleep() {}
