/*
 * Sets up and tears down the Bullet world behind a scene, decides which pairs may collide, and
 * holds the settings that steer a step. Two filters share one set of layer masks: PairFilter
 * judges whole objects as the broadphase finds them overlapping, and ChildLayersCollide judges the
 * single parts of compounds later. Bullet keeps the pairs it has already found, so code that
 * changes a mask or a per-pair ignore also refreshes the pairs of the objects concerned. Bodies
 * carry copies of gravity and the sleep thresholds, so a change to either is pushed to each
 * registered body.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldState.h"

// The broadphase sees a compound body under its body's layer only; each child collider keeps
// its own layer here, so a part on a layer that ignores the other collider's touches nothing
// there (a weapon's bumper does not stand its holder on a trigger plate).
bool PhysicsWorldState::ChildLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
  const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
  if (!c0 || !c1) return true;
  // Bullet's two compound hooks are global, so this static function has no world at hand and takes
  // it from whichever collider is registered.
  const PhysicsWorld* world = c0->world_ ? c0->world_ : c1->world_;
  if (!world) return true;
  return ((world->CollisionMask(c0->node().Layer()) >> c1->node().Layer()) & 1u) != 0;
}

PhysicsWorldState::PhysicsWorldState(PhysicsWorld& w) : owner(w) {
  BulletHeap::Install();  // done as the program starts; this keeps the pool linked in
  // Each object here is handed raw pointers to those made before it. The members are declared in
  // the same order, so destruction runs backwards and the world goes before what it points to.
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<PooledDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<PooledSolver>();
  world = std::make_unique<PooledWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->getPairCache()->setOverlapFilterCallback(&filter);
  gCompoundChildShapePairCallback = &PhysicsWorldState::ChildLayersCollide;
  gCompoundCompoundChildShapePairCallback = &PhysicsWorldState::ChildLayersCollide;
  // Static objects move rarely: their bounds are refreshed when we see them move, not every step.
  world->setForceUpdateAllAabbs(false);
  world->setGravity(ToBt(gravity));
  collisionMasks.fill(0xFFFFFFFFu);
  queryStack.reserve(128);
}

PhysicsWorldState::~PhysicsWorldState() {
  // The records are declared after the world and so are destroyed before it: their Bullet objects
  // must leave the world here, while both still exist.
  for (ObjectRecord& o : objects) {
    if (o.object && o.inWorld) RemoveFromWorld(o);
  }
  for (ColliderRecord& r : colliders) {
    if (!r.collider) continue;
    // Components can outlive the world; with these links cleared they no longer count as
    // registered or lead back to freed records.
    r.collider->world_ = nullptr;
    r.collider->proxy_ = -1;
    r.collider->body_ = nullptr;
  }
  for (const BodySlot& slot : bodies) {
    RigidBody* b = slot.body;
    if (!b) continue;
    b->world_ = nullptr;
    b->proxy_ = -1;
  }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const int i0 = o0->getUserIndex();
  const int i1 = o1->getUserIndex();
  // Query objects (the benchmark's raw contact test) carry no record.
  if (i0 < 0 || i1 < 0) return true;
  const PairTag& a = state_.pairTags[static_cast<std::size_t>(i0)];
  const PairTag& b = state_.pairTags[static_cast<std::size_t>(i1)];
  if (!a.body && !b.body) return false;          // static against static
  if (a.body && a.body == b.body) return false;  // parts of one body
  if (a.noShape || b.noShape) return false;
  // One direction is enough because IgnoreLayerCollision writes both. With layers 2 and 5 ignored,
  // bit 5 of mask 2 is clear, so shifting right by 5 and taking the lowest bit gives 0 and the
  // pair is refused.
  if (((state_.collisionMasks[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u) == 0) return false;
  // With no ignores set, the answer comes from the small tag table alone, without touching the
  // larger object records.
  if (state_.ignoredPairs.empty()) return true;
  return !state_.PairIgnored(state_.objects[i0], state_.objects[i1]);
}

PhysicsWorld::PhysicsWorld(Scene& scene, const PhysicsSettings* settings)
    : state_(std::make_unique<PhysicsWorldState>(*this)) {
  state_->scene = &scene;
  // Settings go in before any component, so the bodies added below are built with the final
  // gravity and sleep thresholds.
  if (settings) ApplySettings(*settings);
  // Components enabled before the world existed join now, bodies first so colliders find them.
  std::vector<RigidBody*> bodies;
  scene.Root().GetComponentsInChildren(bodies);
  for (RigidBody* b : bodies) {
    if (b->IsActiveAndEnabled()) AddBody(*b);
  }
  std::vector<Collider*> colliders;
  scene.Root().GetComponentsInChildren(colliders);
  for (Collider* c : colliders) {
    if (c->IsActiveAndEnabled() && !c->IsInWorld()) AddCollider(*c);
  }
}

// Defined here because the unique_ptr needs the full PhysicsWorldState to delete it, and the
// public header only declares that type.
PhysicsWorld::~PhysicsWorld() = default;


void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
  settings.Apply();
  // The matrix starts again from all ones, so ignores set earlier by IgnoreLayerCollision are lost
  // unless the settings list them too.
  state_->collisionMasks.fill(0xFFFFFFFFu);
  for (auto [a, b] : settings.IgnoredLayerPairs()) IgnoreLayerCollision(a, b, true);
  SetGravity(settings.gravity);
  state_->world->getSolverInfo().m_numIterations = std::max(settings.solverIterations, 1);
  state_->sleepLinear = state_->sleepAngular = std::max(settings.sleepThreshold, 0.0f);
  state_->queriesHitTriggers = settings.queriesHitTriggers;
  state_->contactsPerObject = std::max(settings.contactsPerObject, 0);
  state_->reservedObjects = 0;  // the pools are sized again for the new share before the next step
  // SetGravity has already reached the bodies, but the sleep thresholds are stored in each Bullet
  // body and change only when its properties are applied again. This also wakes the bodies.
  for (std::size_t i = 0; i < state_->bodies.Size(); ++i) {
    if (state_->bodies[i].body) state_->ApplyBodyProps(static_cast<int>(i));
  }
}

void PhysicsWorld::FixedStep(float dt) {
  if (state_->autoSimulation) Simulate(dt);
}

bool PhysicsWorld::AutoSimulation() const { return state_->autoSimulation; }
void PhysicsWorld::SetAutoSimulation(bool on) { state_->autoSimulation = on; }
int64_t PhysicsWorld::StepCount() const { return state_->steps; }
double PhysicsWorld::LastNativeStepSeconds() const { return state_->lastNativeStepSeconds; }
Vector3 PhysicsWorld::Gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(Vector3 g) {
  state_->gravity = g;
  state_->world->setGravity(ToBt(g));
  // ApplyBodyProps makes bodies disregard the world's gravity and gives each its own, zero for
  // kinematic ones or those with gravity off, so setting it on the world alone would not reach
  // them.
  state_->UpdateGravity();
}

bool PhysicsWorld::QueriesHitTriggers() const { return state_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool on) { state_->queriesHitTriggers = on; }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
    Log::Error("IgnoreLayerCollision: layers are 0 to 31, got {} and {}", layerA, layerB);
    return;
  }
  auto& m = state_->collisionMasks;
  const uint32_t before = m[static_cast<std::size_t>(layerA)];
  auto set = [&m, ignore](int x, int y) {
    uint32_t& mask = m[static_cast<std::size_t>(x)];
    mask = ignore ? (mask & ~LayerMask::Bit(y)) : (mask | LayerMask::Bit(y));
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Both masks change together, so comparing one side shows whether anything changed; a repeated
  // call skips the walk over the objects.
  if (before == m[static_cast<std::size_t>(layerA)]) return;
  for (ObjectRecord& o : state_->objects) {
    if (o.object && o.inWorld && (o.layer == layerA || o.layer == layerB)) state_->RefreshPairs(o);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return ((state_->collisionMasks[static_cast<std::size_t>(layerA)] >> layerB) & 1u) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
  // A layer out of range gets an empty mask, which ChildLayersCollide reads as colliding with
  // nothing.
  if (layer < 0 || layer >= 32) return 0;
  return state_->collisionMasks[static_cast<std::size_t>(layer)];
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  auto& list = state_->ignoredPairs;
  // The entries hold Refs that turn null once their collider is gone; such leftovers are dropped
  // on each call, even one that changes nothing else.
  std::erase_if(list, [](const PhysicsWorldState::IgnoredPair& p) { return !p.a || !p.b; });
  auto it = std::find_if(list.begin(), list.end(), [&](const PhysicsWorldState::IgnoredPair& p) {
    return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a);
  });
  // Returns when the pair is already as asked: listed and to be ignored, or unlisted and to
  // collide. So a pair is listed at most once, in whichever order it was named.
  if (ignore == (it != list.end())) return;
  if (ignore) list.push_back({&a, &b});
  else list.erase(it);
  // List and counts are brought up to date for both colliders before either object's pairs are
  // refreshed, so the filter never judges from a half-made change.
  for (Collider* c : {&a, &b}) {
    if (!c->IsInWorld() || c->world_ != this) continue;
    ColliderRecord& r = state_->colliders[c->proxy_];
    r.ignoreCount = state_->CountIgnores(*c);
  }
  // Existing pairs between the two go now; un-ignored ones are found again.
  for (Collider* c : {&a, &b}) {
    if (!c->IsInWorld() || c->world_ != this) continue;
    int object = state_->colliders[c->proxy_].object;
    if (object >= 0) state_->RefreshPairs(state_->objects[object]);
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return state_->PairIgnored(a, b);
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(state_->colliders.LiveCount()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(state_->bodies.LiveCount()); }
int PhysicsWorld::TrackedPairCount() const { return state_->contacts.PairCount(); }
// Passed as void* to keep Bullet's types out of the public header. The state still owns the world,
// so the pointer is good only while this PhysicsWorld lives.
void* PhysicsWorld::NativeWorld() const { return state_->world.get(); }
