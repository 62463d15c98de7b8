/*
 * Rebuilds the crowd scene in a plain Bullet world so that a physics step can run on its own. The
 * constructor adds a static object for each box, then a capsule body for each enemy and one for
 * the player. CopyFrom overwrites the bodies' state by index and Step advances them, so start
 * states must come in body order, the player last.
 */
#include "bench/frame/RawBulletMirror.h"

namespace FrameBench {
namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

std::unique_ptr<btRigidBody> MakeBody(btCapsuleShape& shape, float mass) {
  btVector3 inertia;
  shape.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  auto body = std::make_unique<btRigidBody>(info);
  // A zero angular factor keeps contacts from tipping the capsules over.
  body->setAngularFactor(btVector3(0, 0, 0));
  body->setSleepingThresholds(0.05f, 0.05f);
  return body;
}

}  // namespace

RawBulletMirror::RawBulletMirror(const EnemyCrowdScene& scene) {
  world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  for (const Box& b : scene.Boxes()) {
    // Bullet takes half extents: a box 4 wide is passed as 2.
    auto& shape = boxShapes_.emplace_back(std::make_unique<btBoxShape>(Bt(b.size * 0.5f)));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(b.center)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    statics_.push_back(std::move(o));
  }
  for (std::size_t i = 0; i < scene.EnemyBodies().size(); ++i) bodies_.push_back(MakeBody(enemyShape_, ENEMY_MASS));
  bodies_.push_back(MakeBody(playerShape_, 50.0f));
  for (auto& b : bodies_) world_.addRigidBody(b.get());
}

RawBulletMirror::~RawBulletMirror() {
  // Bodies and statics are declared after the world, so they are destroyed before it; without
  // removal it would still point at them.
  for (auto& b : bodies_) world_.removeRigidBody(b.get());
  for (auto& o : statics_) world_.removeCollisionObject(o.get());
}

void RawBulletMirror::CopyFrom(const std::vector<BodyState>& start) {
  for (std::size_t i = 0; i < bodies_.size() && i < start.size(); ++i) {
    const BodyState& from = start[i];
    // Bodies stand on their feet; the capsule's centre is half its height up. The player last.
    const float up = i + 1 == bodies_.size() ? 0.8f : ENEMY_HEIGHT * 0.5f;
    btRigidBody& to = *bodies_[i];
    to.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(from.position) + btVector3(0, up, 0)));
    // setWorldTransform leaves the interpolation transform at its old pose, so it is moved too.
    to.setInterpolationWorldTransform(to.getWorldTransform());
    to.setLinearVelocity(Bt(from.velocity));
    to.setAngularVelocity(btVector3(0, 0, 0));
    if (from.sleeping) {
      to.setActivationState(ISLAND_SLEEPING);
    } else {
      to.activate(true);
    }
  }
}

// With 0 substeps Bullet keeps no time remainder and takes one step of exactly this length.
void RawBulletMirror::Step() { world_.stepSimulation(FIXED_STEP, 0, FIXED_STEP); }

}  // namespace FrameBench
