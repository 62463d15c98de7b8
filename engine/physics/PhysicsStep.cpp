// One physics step: pending rebuilds, moved transforms in, drag and pushes, Bullet's step,
// poses back out, then the contact callbacks.
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"

namespace {

constexpr int ROUND_SPHERE = 3;

btTransform BodyFrame(const Transform& t, Vector3 comOffset) {
  Quaternion q = t.Rotation();
  return btTransform(ToBt(q), ToBt(t.Position() + q * comOffset));
}

// What Bullet gets of a body's pose. A round body that never turns keeps only the tilt of its
// shape's axis: turning about that axis changes nothing Bullet can see, but would fatten the
// shape's bounds in the broadphase (a capsule yawed 45 degrees gets a box 1.4 times wider) and
// with them the pairs Bullet keeps and tests.
btTransform BulletFrame(const ObjectRecord& o, const Transform& t) {
  btTransform f = BodyFrame(t, o.comOffset);
  if (o.roundAxis == ROUND_SPHERE) {
    f.setRotation(btQuaternion::getIdentity());
  } else if (o.roundAxis >= 0) {
    btVector3 axis(0, 0, 0);
    axis[o.roundAxis] = 1.0f;
    f.setRotation(shortestArcQuat(axis, f.getBasis().getColumn(o.roundAxis).normalized()));
  }
  return f;
}

// The shape's axis of roundness, or -1.
int RoundAxis(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: return ROUND_SPHERE;
    case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape&>(shape).getUpAxis();
    default: return -1;
  }
}

// A body under the scene root whose shape is round about its axis, turned only about that
// axis (its rotation and its Bullet frame's offset have nothing off the axis): its turn is
// invisible to Bullet, and turning its offset gives the offset itself. Answers the offset
// turned as the node's world rotation would turn it, without building that rotation; false
// when the body is not such a body.
bool TurnedAboutRoundAxis(const ObjectRecord& o, const Transform& t, const Node& root, Vector3& turnedOffset) {
  if (o.roundAxis < 0 || o.roundAxis == ROUND_SPHERE || t.node().Parent() != &root) return false;
  const Quaternion q = t.LocalRotation();
  const float off[3] = {q.x, q.y, q.z};
  const float com[3] = {o.comOffset.x, o.comOffset.y, o.comOffset.z};
  for (int k = 0; k < 3; ++k) {
    if (k != o.roundAxis && (off[k] != 0.0f || com[k] != 0.0f)) return false;
  }
  turnedOffset = q * o.comOffset;
  return true;
}

void RememberPose(ObjectRecord& o, const Transform& t) {
  o.lastLocalPos = t.LocalPosition();
  o.lastLocalRot = t.LocalRotation();
  o.lastParent = t.node().Parent();
}

// What a step reads of a body and its Bullet object, asked for a few records ahead (a crowd's
// components lie scattered in memory). `near` also reads the body, asked for earlier.
constexpr std::size_t PREFETCH_FAR = 8, PREFETCH_NEAR = 4;

void PrefetchFar(const ObjectRecord& o) {
  if (o.body) PrefetchObject(o.body, 128);  // the component's head and the body's state
  if (const btCollisionObject* n = o.object.get()) {
    Prefetch(&n->getWorldTransform());
    if (const btRigidBody* rb = btRigidBody::upcast(n)) Prefetch(&rb->getLinearVelocity());
  }
}

void PrefetchNear(const ObjectRecord& o) {
  if (o.body) PrefetchObject(&o.body->transform(), sizeof(Transform));
}

bool NearIdentity(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < 1e-10f && std::fabs(q.w()) > 1.0f - 1e-6f;
}

}  // namespace

void PhysicsWorldState::RebuildBody(int bi) {
  RigidBody& b = *bodies[bi].body;
  ObjectRecord& o = BodyRecord(bi);
  auto* rb = static_cast<btRigidBody*>(o.object.get());
  RemoveFromWorld(o);
  const Transform& t = b.transform();
  o.comOffset = Vector3::Scale(b.centerOfMass_, t.LossyScale());
  // A body that never turns moves the same whatever point of it Bullet steps: its one
  // unrotated collider's centre then serves, and Bullet tests the bare shape instead of a
  // compound around it (a character's capsule stands above its feet, where its centre of
  // mass is).
  o.builtNoRotation = b.maxAngularVelocity_ <= 0.0f;
  if (o.builtNoRotation && o.children.size() == 1) {
    const ColliderRecord& r = colliders[o.children[0]];
    const btTransform rel = BodyFrame(t, Vector3::Zero()).inverse() * ShapeBuilder::WorldPose(*r.collider);
    if (std::fabs(rel.getRotation().w()) > 1.0f - 1e-6f) o.comOffset = FromBt(rel.getOrigin());
  }
  o.roundAxis = -1;
  const btTransform frame = BodyFrame(t, o.comOffset);
  const btTransform toLocal = frame.inverse();

  // One collider sitting on the centre of mass needs no compound around it.
  btCollisionShape* shape = o.placeholder.get();
  std::unique_ptr<btCompoundShape> compound;
  o.collider = -1;
  if (o.children.size() == 1) {
    ColliderRecord& r = colliders[o.children[0]];
    if (NearIdentity(toLocal * ShapeBuilder::WorldPose(*r.collider))) {
      shape = r.shape.get();
      o.collider = o.children[0];
      r.child = -1;
    }
  }
  if (o.collider < 0 && !o.children.empty()) {
    compound = std::make_unique<btCompoundShape>(o.children.size() > 8, static_cast<int>(o.children.size()));
    for (std::size_t k = 0; k < o.children.size(); ++k) {
      ColliderRecord& r = colliders[o.children[k]];
      compound->addChildShape(toLocal * ShapeBuilder::WorldPose(*r.collider), r.shape.get());
      r.child = static_cast<int>(k);
    }
    shape = compound.get();
  }
  // Bullet never turns a dynamic body that never turns, so only the shape's look counts. A
  // kinematic one keeps its full pose: Bullet reads its spin from it.
  if (o.builtNoRotation && !b.isKinematic_ && o.collider >= 0) o.roundAxis = RoundAxis(*shape);
  rb->setCollisionShape(shape);
  o.compound = std::move(compound);
  rb->setUserPointer(o.collider >= 0 ? colliders[o.collider].collider : nullptr);
  rb->setUserIndex2(o.collider);
  rb->setUserIndex3(b.isKinematic_ ? 0 : CONTACT_DYNAMIC);
  const btTransform pose = BulletFrame(o, t);
  rb->setWorldTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  o.builtKinematic = b.isKinematic_;
  o.builtCenterOfMass = b.centerOfMass_;
  o.layer = b.node().Layer();
  RememberPose(o, t);
  ApplyBodyProps(bi);
  AddToWorld(o);
}

void PhysicsWorldState::ApplyBodyProps(int bi) {
  RigidBody& b = *bodies[bi].body;
  btRigidBody* rb = Native(bi);
  btCollisionShape* shape = rb->getCollisionShape();
  const bool kinematic = b.isKinematic_;
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  btVector3 inertia(0, 0, 0);
  const float mass = kinematic ? 0.0f : b.mass_;
  if (!kinematic) shape->calculateLocalInertia(mass, inertia);
  rb->setMassProps(mass, inertia);
  rb->updateInertiaTensor();
  rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(b.useGravity_ && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  const uint8_t c = b.constraints_;
  rb->setLinearFactor(btVector3((c & FREEZE_POSITION_X) ? 0.0f : 1.0f, (c & FREEZE_POSITION_Y) ? 0.0f : 1.0f,
                                (c & FREEZE_POSITION_Z) ? 0.0f : 1.0f));
  if (b.maxAngularVelocity_ <= 0.0f) {
    rb->setAngularFactor(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setAngularFactor(btVector3((c & FREEZE_ROTATION_X) ? 0.0f : 1.0f, (c & FREEZE_ROTATION_Y) ? 0.0f : 1.0f,
                                   (c & FREEZE_ROTATION_Z) ? 0.0f : 1.0f));
  }
  rb->setDamping(0.0f, std::clamp(b.angularDrag_, 0.0f, 1.0f));
  rb->setFriction(b.friction_);
  rb->setSleepingThresholds(sleepLinear, sleepAngular);
  if (kinematic) {
    rb->setActivationState(DISABLE_DEACTIVATION);
  } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
    rb->forceActivationState(ACTIVE_TAG);
  }
  if (b.detection_ != CollisionDetectionMode::DISCRETE) {
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    float smallest = std::min({half.x(), half.y(), half.z()});
    rb->setCcdMotionThreshold(smallest * 0.5f);
    rb->setCcdSweptSphereRadius(smallest * 0.8f);
  } else {
    rb->setCcdMotionThreshold(0.0f);
  }
  rb->activate(true);
}

void PhysicsWorldState::UpdateGravity() {
  for (std::size_t i = 0; i < bodies.Size(); ++i) {
    RigidBody* b = bodies[i].body;
    if (!b) continue;
    Native(static_cast<int>(i))->setGravity(b->useGravity_ && !b->isKinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
  }
}

void PhysicsWorldState::Flush() {
  for (std::size_t i = 0; i < dirtyColliders.size(); ++i) {
    const int index = dirtyColliders[i];
    ColliderRecord& r = colliders[index];
    if (!r.collider || !r.dirty) continue;
    r.dirty = false;
    DetachCollider(index);
    r.body = OwnerBody(*r.collider);
    ++ownerChanges;
    r.collider->body_ = r.body;
    ShapeBuilder::Build(r, r.collider->transform().LossyScale());
    AttachCollider(index);
  }
  dirtyColliders.clear();
  for (std::size_t i = 0; i < dirtyBodies.size(); ++i) {
    const int bi = dirtyBodies[i];
    BodySlot& slot = bodies[bi];
    if (!slot.body || !slot.dirty) continue;
    slot.dirty = false;
    RebuildBody(bi);
  }
  dirtyBodies.clear();
  ReservePools();
}

// One pass over the objects: moved transforms in, changed layers, then each body's pushes (one
// visit per body keeps the components and Bullet bodies in cache once).
void PhysicsWorldState::SyncIn(float dt) {
  // Records take their layers when built; nodes' layers need a look only after one changed.
  const bool layersMoved = Node::LayersVersion() != layersSeen;
  layersSeen = Node::LayersVersion();
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    if (i + PREFETCH_FAR < objects.Size()) PrefetchFar(objects[i + PREFETCH_FAR]);
    if (i + PREFETCH_NEAR < objects.Size()) PrefetchNear(objects[i + PREFETCH_NEAR]);
    ObjectRecord& o = objects[i];
    if (!o.object || !o.inWorld) continue;
    if (o.isBodyObject) {
      RigidBody& b = *o.body;
      const Transform& t = b.transform();
      if (layersMoved) {
        bool layersChanged = false;
        for (int child : o.children) {
          ColliderRecord& r = colliders[child];
          const int layer = r.node->Layer();
          layersChanged |= layer != r.layer;
          r.layer = layer;
        }
        if (int layer = b.node().Layer(); layer != o.layer || layersChanged) {
          o.layer = layer;
          RefreshPairs(o);
        }
      }
      auto* rb = static_cast<btRigidBody*>(o.object.get());
      ApplyPushes(b, *rb, dt);
      if (o.hasKinematicTarget) {
        // Bullet turns the move into the kinematic body's velocity for this step.
        rb->setWorldTransform(
            btTransform(ToBt(o.kinematicTargetRot), ToBt(o.kinematicTarget + o.kinematicTargetRot * o.comOffset)));
        continue;
      }
      if (t.LocalPosition() == o.lastLocalPos && t.LocalRotation() == o.lastLocalRot && t.node().Parent() == o.lastParent)
        continue;
      // Moved from code: the body follows (teleports). A round body's turn about its axis
      // leaves Bullet's pose as it was, and the body sleeps on. A character turning toward
      // where it walks is the common case: its pose is found without the node's matrix.
      // Such a body's shape is untilted: its Bullet frame has the identity basis.
      Vector3 turned;
      const btTransform& now = rb->getWorldTransform();
      const btTransform f = TurnedAboutRoundAxis(o, t, scene->Root(), turned)
                                ? btTransform(btQuaternion::getIdentity(), ToBt(t.Position() + turned))
                                : BulletFrame(o, t);
      if (!(f.getOrigin() == now.getOrigin() && f.getBasis() == now.getBasis())) {
        rb->setWorldTransform(f);
        if (!b.isKinematic_) rb->setInterpolationWorldTransform(f);
        world->updateSingleAabb(rb);
        rb->activate(true);
      }
      RememberPose(o, t);
    } else {
      ColliderRecord& r = colliders[o.collider];
      Collider& c = *r.collider;
      if (int layer = c.node().Layer(); layersMoved && layer != o.layer) {
        o.layer = r.layer = layer;
        RefreshPairs(o);
      }
      const Matrix4x4& m = c.WorldMatrix();
      if (m.m == o.lastWorld.m) continue;
      o.lastWorld = m;
      Vector3 scale = c.transform().LossyScale();
      if (!(scale == r.builtScale)) {
        RemoveFromWorld(o);
        ShapeBuilder::Build(r, scale);
        o.object->setCollisionShape(r.shape.get());
        o.object->setWorldTransform(ShapeBuilder::WorldPose(c));
        AddToWorld(o);
        continue;
      }
      o.object->setWorldTransform(ShapeBuilder::WorldPose(c));
      world->updateSingleAabb(o.object.get());
    }
  }
}

void PhysicsWorldState::ApplyPushes(RigidBody& b, btRigidBody& rb, float dt) {
  const Vector3 dv = b.PendingVelocityChange(dt);
  b.pendingImpulse_ = b.pendingVelocityChange_ = b.pendingAcceleration_ = b.pendingForce_ = Vector3{};
  if (b.isKinematic_) return;
  const bool pushed = !(dv == Vector3{});
  if (!pushed && !rb.isActive()) return;
  const float keep = std::max(0.0f, 1.0f - b.drag_ * dt);
  rb.setLinearVelocity((rb.getLinearVelocity() * keep + ToBt(dv)) * rb.getLinearFactor());
  b.velocity_ = FromBt(rb.getLinearVelocity());
  if (pushed) rb.activate(true);
}

void PhysicsWorldState::WriteBack() {
  for (std::size_t i = 0; i < bodies.Size(); ++i) {
    if (i + PREFETCH_FAR < bodies.Size() && bodies[i + PREFETCH_FAR].body) PrefetchFar(BodyRecord(static_cast<int>(i + PREFETCH_FAR)));
    if (i + PREFETCH_NEAR < bodies.Size() && bodies[i + PREFETCH_NEAR].body) PrefetchNear(BodyRecord(static_cast<int>(i + PREFETCH_NEAR)));
    RigidBody* b = bodies[i].body;
    if (!b) continue;
    ObjectRecord& o = BodyRecord(static_cast<int>(i));
    if (!o.inWorld) continue;
    Transform& t = b->transform();
    auto* rb = static_cast<btRigidBody*>(o.object.get());
    // Kinematic and sleeping bodies too: Bullet gives the first their move's velocity and
    // zeroes the second's as they fall asleep.
    b->velocity_ = FromBt(rb->getLinearVelocity());
    if (o.hasKinematicTarget) {
      o.hasKinematicTarget = false;
      t.SetPositionAndRotation(o.kinematicTarget, o.kinematicTargetRot);
      RememberPose(o, t);
      continue;
    }
    if (b->isKinematic_ || !rb->isActive()) continue;
    if (b->maxAngularVelocity_ > 0.0f) {
      btVector3 w = rb->getAngularVelocity();
      const float max = b->maxAngularVelocity_;
      if (w.length2() > max * max) rb->setAngularVelocity(w * (max / w.length()));
    }
    const btTransform& f = rb->getWorldTransform();
    // Scene roots sit under the identity: local is world, no matrix inverse needed.
    const bool root = t.node().Parent() == &scene->Root();
    if (o.roundAxis >= 0) {
      // Bullet holds only the shape's tilt and never turns the body: the node keeps its turn.
      Vector3 turned;
      if (!TurnedAboutRoundAxis(o, t, scene->Root(), turned)) turned = t.Rotation() * o.comOffset;
      const Vector3 p = FromBt(f.getOrigin()) - turned;
      if (root) t.SetLocalPosition(p);
      else t.SetPosition(p);
    } else {
      const Quaternion q = FromBt(f.getRotation());
      const Vector3 p = FromBt(f.getOrigin()) - q * o.comOffset;
      if (root) t.SetLocalPositionAndRotation(p, q);
      else t.SetPositionAndRotation(p, q);
    }
    RememberPose(o, t);
  }
}

void PhysicsWorld::Simulate(float dt) {
  if (dt <= 0.0f) return;
  PhysicsWorldState& s = *state_;
  assert(!s.dispatching && "Simulate called from a trigger or collision callback");
  s.Flush();
  s.SyncIn(dt);
  const auto native0 = std::chrono::steady_clock::now();
  s.world->stepSimulation(dt, 0, dt);
  s.lastNativeStepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - native0).count();
  s.WriteBack();
  s.contacts.Collect(s);
  ++s.steps;
  s.dispatching = true;
  s.contacts.Dispatch();
  s.dispatching = false;
}
