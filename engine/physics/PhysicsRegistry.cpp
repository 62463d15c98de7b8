// Registration of colliders and bodies: which Bullet object holds which collider.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"

namespace {
constexpr float PLACEHOLDER_RADIUS = 0.01f;
}

int PhysicsWorldState::NewObject() { return objects.Acquire(); }

void PhysicsWorldState::FreeObject(int index) {
  ObjectRecord& o = objects[index];
  if (o.inWorld) RemoveFromWorld(o);
  // The record is reused by the next object: a pooled body coming back lists its colliders
  // in the room this one had.
  std::vector<int> children = std::move(o.children);
  children.clear();
  o = ObjectRecord{};
  o.children = std::move(children);
  objects.Release(index);
}

void PhysicsWorldState::AddToWorld(ObjectRecord& o) {
  if (o.inWorld) return;
  // Our pair filter replaces Bullet's group test, so the proxy's group is free to carry the
  // layers of the object's colliders: queries reject whole objects with one test.
  uint32_t layers = LayerMask::Bit(o.layer);
  for (int child : o.children) layers |= LayerMask::Bit(colliders[child].layer);
  const int group = static_cast<int>(layers);
  const auto index = static_cast<std::size_t>(&o - objects.Data());
  if (pairTags.size() < objects.Size()) pairTags.resize(objects.Size());
  pairTags[index] = {o.body, o.layer, o.isBodyObject && o.children.empty()};
  if (o.isBodyObject) {
    world->addRigidBody(static_cast<btRigidBody*>(o.object.get()), group, btBroadphaseProxy::AllFilter);
  } else {
    world->addCollisionObject(o.object.get(), group, btBroadphaseProxy::AllFilter);
  }
  o.inWorld = true;
}

void PhysicsWorldState::RemoveFromWorld(ObjectRecord& o) {
  if (!o.inWorld) return;
  if (o.isBodyObject) world->removeRigidBody(static_cast<btRigidBody*>(o.object.get()));
  else world->removeCollisionObject(o.object.get());
  o.inWorld = false;
}

void PhysicsWorldState::RefreshPairs(ObjectRecord& o) {
  // Re-adding makes the broadphase ask the filter again about every overlap of the object.
  if (!o.inWorld) return;
  RemoveFromWorld(o);
  AddToWorld(o);
}

RigidBody* PhysicsWorldState::OwnerBody(const Collider& c) const {
  for (const Node* n = &c.node(); n; n = n->Parent()) {
    if (RigidBody* b = n->GetComponent<RigidBody>(); b && b->world_ == &owner) return b;
  }
  return nullptr;
}

void PhysicsWorldState::AttachCollider(int index) {
  ColliderRecord& r = colliders[index];
  Collider& c = *r.collider;
  const bool mesh = c.Shape() == ColliderShape::MESH;
  if (mesh && r.body && !r.body->IsKinematic()) {
    Log::Warning(&c, "MeshCollider on {} moves with a dynamic body; it is treated as kinematic", c.node().Name());
  }
  if (r.body && !c.IsTrigger() && !mesh) {
    const int oi = bodies[r.body->proxy_].object;
    ObjectRecord& o = objects[oi];
    o.children.push_back(index);
    r.object = oi;
    MarkBodyDirty(r.body->proxy_);
    return;
  }
  const int oi = NewObject();
  ObjectRecord& o = objects[oi];
  o.object = std::make_unique<btCollisionObject>();
  o.object->setCollisionShape(r.shape.get());
  o.object->setUserIndex(oi);
  o.object->setUserIndex2(index);
  o.object->setUserIndex3(c.IsTrigger() ? CONTACT_TRIGGER : 0);
  o.object->setUserPointer(&c);
  int flags = r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.object->setCollisionFlags(flags);
  // Parts that follow a body stay awake so their pairs are always tested.
  if (r.body) o.object->setActivationState(DISABLE_DEACTIVATION);
  o.object->setWorldTransform(ShapeBuilder::WorldPose(c));
  o.lastWorld = c.WorldMatrix();
  o.body = r.body;
  o.collider = index;
  o.layer = r.layer;
  r.object = oi;
  r.child = -1;
  AddToWorld(o);
}

void PhysicsWorldState::DetachCollider(int index) {
  ColliderRecord& r = colliders[index];
  if (r.object < 0) return;
  ObjectRecord& o = objects[r.object];
  if (o.isBodyObject) {
    std::erase(o.children, index);
    if (o.collider == index) o.collider = -1;
    // The body's shape may point at this collider's: keep Bullet away from it until rebuilt.
    RemoveFromWorld(o);
    MarkBodyDirty(o.body->proxy_);
  } else {
    FreeObject(r.object);
  }
  r.object = -1;
  r.child = -1;
}

void PhysicsWorldState::MarkBodyDirty(int bodyIndex) {
  BodySlot& slot = bodies[bodyIndex];
  if (slot.dirty) return;
  slot.dirty = true;
  dirtyBodies.push_back(bodyIndex);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_ == this) return;
  PhysicsWorldState& s = *state_;
  const int index = s.colliders.Acquire();
  ColliderRecord& r = s.colliders[index];
  r.collider = &c;
  r.node = &c.node();
  r.layer = c.node().Layer();
  r.body = s.OwnerBody(c);
  ++s.ownerChanges;
  r.ignoreCount = s.CountIgnores(c);
  ShapeBuilder::Build(r, c.transform().LossyScale());
  c.world_ = this;
  c.proxy_ = index;
  c.body_ = r.body;
  s.AttachCollider(index);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  PhysicsWorldState& s = *state_;
  const int index = c.proxy_;
  s.contacts.ForgetCollider(index);
  s.DetachCollider(index);
  s.colliders[index] = ColliderRecord{};
  s.colliders.Release(index);
  c.world_ = nullptr;
  c.proxy_ = -1;
  c.body_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.world_ != this) return;
  ColliderRecord& r = state_->colliders[c.proxy_];
  if (r.dirty) return;
  r.dirty = true;
  state_->dirtyColliders.push_back(c.proxy_);
}

void PhysicsWorld::AddBody(RigidBody& b) {
  if (b.world_ == this) return;
  PhysicsWorldState& s = *state_;
  const int bi = s.bodies.Acquire();
  const int oi = s.NewObject();
  ObjectRecord& o = s.objects[oi];
  o.placeholder = std::make_unique<btSphereShape>(PLACEHOLDER_RADIUS);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, o.placeholder.get());
  auto rb = std::make_unique<btRigidBody>(info);
  rb->setUserIndex(oi);
  rb->setUserIndex2(-1);
  rb->setLinearVelocity(ToBt(b.velocity_));
  rb->setAngularVelocity(ToBt(b.angularVelocity_));
  o.object = std::move(rb);
  o.isBodyObject = true;
  o.body = &b;
  s.bodies[bi] = BodySlot{&b, oi, false};
  b.world_ = this;
  b.proxy_ = bi;
  s.MarkBodyDirty(bi);
  // Colliders below that were static or belonged to an outer body now move with this one.
  std::vector<Collider*> below;
  b.node().GetComponentsInChildren(below);
  for (Collider* c : below) {
    if (c->world_ != this) continue;
    ColliderRecord& r = s.colliders[c->proxy_];
    RigidBody* owner = s.OwnerBody(*c);
    if (owner == r.body) continue;
    s.DetachCollider(c->proxy_);
    r.body = owner;
    ++s.ownerChanges;
    c->body_ = owner;
    s.AttachCollider(c->proxy_);
  }
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  if (b.world_ != this) return;
  PhysicsWorldState& s = *state_;
  const int bi = b.proxy_;
  const int oi = s.bodies[bi].object;
  auto* rb = static_cast<btRigidBody*>(s.objects[oi].object.get());
  b.velocity_ = FromBt(rb->getLinearVelocity());
  b.angularVelocity_ = FromBt(rb->getAngularVelocity());
  b.world_ = nullptr;  // OwnerBody below must look past it
  for (std::size_t i = 0; i < s.colliders.Size(); ++i) {
    ColliderRecord& r = s.colliders[i];
    if (!r.collider || r.body != &b) continue;
    s.DetachCollider(static_cast<int>(i));
    r.body = s.OwnerBody(*r.collider);
    ++s.ownerChanges;
    r.collider->body_ = r.body;
    s.AttachCollider(static_cast<int>(i));
  }
  s.FreeObject(oi);
  s.bodies[bi] = BodySlot{};
  std::erase(s.dirtyBodies, bi);
  s.bodies.Release(bi);
  b.proxy_ = -1;
}

void PhysicsWorld::BodyChanged(RigidBody& b) {
  if (b.world_ != this) return;
  PhysicsWorldState& s = *state_;
  const ObjectRecord& o = s.BodyRecord(b.proxy_);
  // Mass, gravity, damping and the like change in place; the kinematic switch, the centre of
  // mass and turning at all need the body rebuilt (a kinematic body lives in Bullet's static
  // set; a body that never turns may be stepped from another point, see RebuildBody).
  if (s.bodies[b.proxy_].dirty || o.builtKinematic != b.isKinematic_ ||
      !(o.builtCenterOfMass == b.centerOfMass_) || o.builtNoRotation != (b.maxAngularVelocity_ <= 0.0f)) {
    s.MarkBodyDirty(b.proxy_);
  } else {
    s.ApplyBodyProps(b.proxy_);
  }
}

bool PhysicsWorldState::PairIgnored(const Collider& a, const Collider& b) const {
  for (const IgnoredPair& p : ignoredPairs) {
    if ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a)) return true;
  }
  return false;
}

int PhysicsWorldState::CountIgnores(const Collider& c) const {
  int n = 0;
  for (const IgnoredPair& p : ignoredPairs) n += (p.a == &c || p.b == &c) ? 1 : 0;
  return n;
}

bool PhysicsWorldState::PairIgnored(const ObjectRecord& a, const ObjectRecord& b) const {
  if (ignoredPairs.empty()) return false;
  // A body's object stands for all its solid colliders.
  auto each = [this](const ObjectRecord& o, auto&& fn) {
    if (o.collider >= 0 && !o.compound) return fn(colliders[o.collider]);
    for (int child : o.children) {
      if (fn(colliders[child])) return true;
    }
    return false;
  };
  return each(a, [&](const ColliderRecord& ra) {
    if (ra.ignoreCount == 0) return false;
    return each(b, [&](const ColliderRecord& rb) { return rb.ignoreCount > 0 && PairIgnored(*ra.collider, *rb.collider); });
  });
}
