/*
 * Lays out platforms, capsule starts and formation slots for a body count, then builds that
 * placement once through the engine and once on Bullet directly. Both Step functions derive the
 * target from the step index, steer each body toward it plus the slot of the same index, and
 * advance the world by DT. The two crowds stay comparable only if they get the same placement and
 * the same sequence of step indices.
 */
#include "bench/physics/CrowdScenes.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace CrowdBench {

Placement Layout(int bodyCount) {
  Placement p;
  // An 8 x 8 floor of platforms with a small step between neighbours, 96 m across.
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 8; ++z) {
      // Box tops lie at y = 0 or 0.05, alternating like a chessboard, since the centre is half the
      // 1 m thickness below.
      const float step = ((x + z) % 2) * 0.05f;
      p.platforms.emplace_back(-42.0f + 12.0f * static_cast<float>(x), -0.5f + step, -42.0f + 12.0f * static_cast<float>(z));
    }
  }
  // Smallest square grid that holds the crowd: 500 bodies give ceil(22.36) = 23 per row. Zero
  // bodies give side 0, but the loop that divides by it then never runs.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodyCount))));
  for (int i = 0; i < bodyCount; ++i) {
    const float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * 1.2f;
    const float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * 1.2f;
    // The centre at 0.6 puts the capsule's bottom at 0.1, clear of the higher platforms at 0.05.
    p.bodies.emplace_back(x, HEIGHT * 0.5f + 0.1f, z);
    // Slots shrink the 1.2 m spacing to 0.84 m, barely more than the 0.8 m capsule diameter.
    p.slots.emplace_back(x * 0.7f, 0.0f, z * 0.7f);
  }
  return p;
}

btVector3 Target(int step) {
  // The angle grows by 0.006 rad per step, so a lap takes about 1047 steps.
  const float a = static_cast<float>(step) * DT * 0.3f;
  return {std::cos(a) * 15.0f, 0.0f, std::sin(a) * 15.0f};
}

namespace {
// The same steering for both: toward the target, horizontally, at a fixed acceleration.
btVector3 Steer(const btVector3& pos, const btVector3& target) {
  btVector3 d = target - pos;
  d.setY(0.0f);
  const float len = d.length();
  // Within a millimetre of the goal the push is zero, which also avoids dividing by zero.
  return len > 1e-3f ? d * (ACCEL / len) : btVector3(0, 0, 0);
}
}  // namespace

LayerCrowd::LayerCrowd(const Placement& p) : scene_(std::make_unique<Scene>()), slots_(p.slots) {
  world_ = std::make_unique<PhysicsWorld>(*scene_);
  for (const btVector3& c : p.platforms) {
    Node* n = scene_->CreateNode("Platform");
    n->transform.SetPosition({c.x(), c.y(), c.z()});
    n->AddComponent<BoxCollider>()->SetSize({12.0f, 1.0f, 12.0f});
  }
  for (const btVector3& c : p.bodies) {
    Node* n = scene_->CreateNode("Enemy");
    n->SetLayer(ENEMY_LAYER);
    n->transform.SetPosition({c.x(), c.y(), c.z()});
    auto* body = n->AddComponent<RigidBody>();
    body->SetDrag(DRAG);
    // Zero angular velocity keeps the capsules upright, as the zero angular factor does in
    // RawCrowd.
    body->SetMaxAngularVelocity(0.0f);
    auto* cap = n->AddComponent<CapsuleCollider>();
    cap->SetRadius(RADIUS);
    cap->SetHeight(HEIGHT);
    bodies_.push_back(body);
  }
}

LayerCrowd::~LayerCrowd() {
  // The world was constructed on the scene, so it goes first.
  world_.reset();
  scene_.reset();
}

void LayerCrowd::Step(int step) {
  const btVector3 target = Target(step);
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    RigidBody* b = bodies_[i];
    const Vector3 p = b->transform().Position();
    const btVector3 a = Steer({p.x, p.y, p.z}, target + slots_[i]);
    b->AddForce({a.x(), a.y(), a.z()}, ForceMode::ACCELERATION);
  }
  world_->Simulate(DT);
}

btVector3 LayerCrowd::Centre() const {
  btVector3 sum(0, 0, 0);
  for (RigidBody* b : bodies_) {
    const Vector3 p = b->transform().Position();
    sum += btVector3(p.x, p.y, p.z);
  }
  // An empty crowd yields the origin.
  return bodies_.empty() ? sum : sum / static_cast<float>(bodies_.size());
}

RawCrowd::RawCrowd(const Placement& p) : slots_(p.slots) {
  world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  for (const btVector3& c : p.platforms) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&platformShape_);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    platforms_.push_back(std::move(o));
  }
  btVector3 inertia;
  capsuleShape_.calculateLocalInertia(1.0f, inertia);
  for (const btVector3& c : p.bodies) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsuleShape_, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), c);
    auto body = std::make_unique<btRigidBody>(info);
    body->setAngularFactor(btVector3(0, 0, 0));
    body->setSleepingThresholds(0.05f, 0.05f);
    world_.addRigidBody(body.get());
    bodies_.push_back(std::move(body));
  }
}

RawCrowd::~RawCrowd() {
  // Bullet's world holds plain pointers, and bodies_ and platforms_ are destroyed before world_,
  // so the objects must be taken out here.
  for (auto& b : bodies_) world_.removeRigidBody(b.get());
  for (auto& o : platforms_) world_.removeCollisionObject(o.get());
}

void RawCrowd::Step(int step) {
  const btVector3 target = Target(step);
  // Drag leaves 0.98 of the velocity per step while steering adds up to 0.16, so speed levels off
  // near 8 m/s.
  const float keep = 1.0f - DRAG * DT;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    btRigidBody* b = bodies_[i].get();
    const btVector3 a = Steer(b->getWorldTransform().getOrigin(), target + slots_[i]);
    b->setLinearVelocity(b->getLinearVelocity() * keep + a * DT);
    // Setting a velocity does not wake a sleeping body.
    b->activate(true);
  }
  // Zero substeps makes Bullet take one step of exactly DT, without accumulating or interpolating
  // time.
  world_.stepSimulation(DT, 0, DT);
}

}  // namespace CrowdBench
