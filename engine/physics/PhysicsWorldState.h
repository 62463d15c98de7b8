#pragma once
// Inside of PhysicsWorld: the Bullet objects and the records that tie them to components.
// Internal to the physics module; with the Pooled* headers, the only headers
// that include Bullet.
//
// Every Bullet collision object carries its ObjectRecord index (user index) and a pointer back
// to its collider (user pointer; for a body's compound shape, each child shape carries it).
// User index 2 is the collider record of a single-collider object (-1 for a compound) and user
// index 3 its contact flags, so that reading the step's contacts touches Bullet objects only.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/IndexPool.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PooledDispatcher.h"
#include "engine/physics/PooledSolver.h"
#include "engine/physics/PooledWorld.h"
#include "engine/physics/RigidBody.h"

class Node;
class PhysicsWorld;
class Scene;

struct ColliderRecord {
  Collider* collider = nullptr;  // null: free slot
  const Node* node = nullptr;    // the collider's node
  int object = -1;               // ObjectRecord holding this collider's shape
  int child = -1;                // index in the object's compound, -1 when the object's shape is ours
  RigidBody* body = nullptr;     // body it moves with, or null
  int layer = 0;
  int ignoreCount = 0;           // per-pair ignores naming this collider
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btVector3> meshVertices;  // scaled copies Bullet points into
  std::vector<int> meshIndices;
  Vector3 builtScale{1.0f, 1.0f, 1.0f};
  bool dirty = false;  // geometry or trigger flag changed: rebuilt at the next flush
};

// Laid out for the step's passes over every body: what they read of a body's record fills the
// first two cache lines; the rest is read when a record is built, or for static objects.
struct ObjectRecord {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  RigidBody* body = nullptr;  // dynamic/kinematic owner; null for static colliders
  bool isBodyObject = false;  // the body's own object (solid colliders) rather than a trigger
  bool inWorld = false;
  bool hasKinematicTarget = false;
  int collider = -1;  // the collider record of a single-collider object
  int layer = 0;
  // Bodies: the axis (0-2) about which the body's shape is round, 3 for a sphere, -1 when
  // Bullet gets the node's full rotation (see RebuildBody).
  int roundAxis = -1;
  const Node* lastParent = nullptr;
  Vector3 lastLocalPos{};  // bodies: the node's local pose after our last write
  // Bodies: Bullet's frame from the node origin, node axes, scaled: the centre of mass, or the
  // single collider's centre for a body that never turns (see RebuildBody).
  Vector3 comOffset{};
  Quaternion lastLocalRot{};
  std::vector<int> children;  // collider records of a compound, by child index
  Vector3 kinematicTarget{};
  Quaternion kinematicTargetRot{};
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // a body without solid colliders
  bool builtKinematic = false;  // bodies: what the last rebuild made of them
  bool builtNoRotation = false;
  Vector3 builtCenterOfMass{};
  Matrix4x4 lastWorld;  // static/trigger objects: the node matrix last applied
};

struct BodySlot {
  RigidBody* body = nullptr;  // null: free slot
  int object = -1;            // the body's ObjectRecord
  bool dirty = false;         // listed in dirtyBodies: its shape is rebuilt before the next use
};

// What the pair filter reads of an object. Bullet asks about every overlap it finds while
// moving a proxy through its tree, thousands of times a step in a crowd: this small table stays
// in cache where the records and Bullet's objects would not. Written whenever an object joins
// the world, which every change the filter depends on goes through.
struct PairTag {
  const RigidBody* body = nullptr;
  int layer = 0;
  bool noShape = false;  // a body's object without solid colliders
};

// Layer matrix plus per-object rules, asked by Bullet's broadphase for every new pair.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const struct PhysicsWorldState& s) : state_(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const PhysicsWorldState& state_;
};

struct PhysicsWorldState {
  explicit PhysicsWorldState(PhysicsWorld& w);
  ~PhysicsWorldState();

  PhysicsWorld& owner;
  Scene* scene = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<PooledDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<PooledSolver> solver;
  std::unique_ptr<PooledWorld> world;
  PairFilter filter{*this};

  IndexPool<ColliderRecord> colliders;  // indexed by Collider::proxy_
  IndexPool<ObjectRecord> objects;      // indexed by the Bullet objects' user index
  std::vector<PairTag> pairTags;        // by ObjectRecord index
  IndexPool<BodySlot> bodies;           // indexed by RigidBody::proxy_
  std::vector<int> dirtyBodies;
  std::vector<int> dirtyColliders;

  std::array<uint32_t, 32> collisionMasks{};
  struct IgnoredPair {
    Ref<Collider> a, b;
  };
  std::vector<IgnoredPair> ignoredPairs;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool autoSimulation = true;
  bool queriesHitTriggers = true;
  float sleepLinear = 0.05f;
  float sleepAngular = 0.05f;
  int contactsPerObject = 8;  // touching pairs the contact pools hold per object, reserved before a step
  int reservedObjects = 0;    // the object count the pools were last sized for
  int64_t steps = 0;
  double lastNativeStepSeconds = 0.0;
  uint64_t layersSeen = ~uint64_t{0};  // the nodes' layers version SyncIn last compared
  uint64_t ownerChanges = 0;           // a collider record was made or changed body
  bool dispatching = false;

  ContactTracker contacts;
  btAlignedObjectArray<const btDbvtNode*> queryStack;

  // Registration.
  int NewObject();
  void FreeObject(int index);
  void AddToWorld(ObjectRecord& o);
  void RemoveFromWorld(ObjectRecord& o);
  RigidBody* OwnerBody(const Collider& c) const;
  void AttachCollider(int record);
  void DetachCollider(int record);
  void ApplyBodyProps(int bodyIndex);
  void UpdateGravity();
  void MarkBodyDirty(int bodyIndex);
  void Flush();
  void ReservePools();  // see PhysicsPools.cpp
  void RefreshPairs(ObjectRecord& o);
  // Bullet's test for a child of a compound against another shape: their colliders' layers.
  static bool ChildLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1);
  bool PairIgnored(const ObjectRecord& a, const ObjectRecord& b) const;
  bool PairIgnored(const Collider& a, const Collider& b) const;
  int CountIgnores(const Collider& c) const;

  void RebuildBody(int bodyIndex);
  btRigidBody* Native(int bodyIndex) const {
    return static_cast<btRigidBody*>(objects[bodies[bodyIndex].object].object.get());
  }
  ObjectRecord& BodyRecord(int bodyIndex) {
    return objects[bodies[bodyIndex].object];
  }

  // The step.
  void SyncIn(float dt);
  void ApplyPushes(RigidBody& b, btRigidBody& rb, float dt);
  void WriteBack();
};

// Shapes from collider geometry at a world scale.
namespace ShapeBuilder {
void Build(ColliderRecord& r, Vector3 lossyScale);
// Collider pose in world space (centre offset applied).
btTransform WorldPose(const Collider& c);
}  // namespace ShapeBuilder

enum ContactFlag : int { CONTACT_TRIGGER = 1, CONTACT_DYNAMIC = 2 };

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}
