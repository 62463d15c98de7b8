/*
 * Steps the same scene side by side in Bullet's btDiscreteDynamicsWorld and in PooledWorld, and
 * expects identical positions and manifold counts after every step. Range is a template over the
 * world type, so both sides get the same shapes, bodies and order of insertion, and a difference
 * can only come from the world class.
 */
#include "engine/physics/PooledWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A wall and fast shots with continuous detection, which Bullet meets with predictive contacts.
template <class World>
struct Range {
  // Declaration order matters: the dispatcher takes the address of config, and the world takes the
  // addresses of the four members above it, so they must be built first and destroyed last.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape wallShape{btVector3(0.1f, 4.0f, 4.0f)};
  btSphereShape shotShape{0.1f};
  btCollisionObject wall;
  std::vector<std::unique_ptr<btRigidBody>> shots;

  Range() {
    wall.setCollisionShape(&wallShape);
    wall.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5, 0, 0)));
    world.addCollisionObject(&wall);
    for (int i = 0; i < 3; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shotShape, btVector3(0.1f, 0.1f, 0.1f));
      auto shot = std::make_unique<btRigidBody>(info);
      shot->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-8.0f * i, 0.5f * i, 0)));
      // At 0.02 s per step this is 8 m, far more than the 0.2 m thickness of the wall. The shots
      // start 8 m apart, so they reach the wall at x = 5 one step after another.
      shot->setLinearVelocity(btVector3(400, 0, 0));
      // A step of 8 m is well over this threshold, so Bullet treats the motion as continuous.
      shot->setCcdMotionThreshold(0.05f);
      shot->setCcdSweptSphereRadius(0.08f);
      world.addRigidBody(shot.get());
      shots.push_back(std::move(shot));
    }
  }
  // The wall and the shots are declared after the world and so die before it; they must be taken
  // out first or the world would hold dangling pointers.
  ~Range() {
    for (auto& s : shots) world.removeRigidBody(s.get());
    world.removeCollisionObject(&wall);
  }
};

TEST(PooledWorldTest, StepsFastBodiesExactlyAsBulletsWorldAndGivesBackEachStepsPredictiveContacts) {
  Range<btDiscreteDynamicsWorld> plain;
  Range<PooledWorld> pooled;
  pooled.world.Reserve(4);
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    // With zero substeps allowed, Bullet advances the full 0.02 s as one step instead of
    // collecting time for fixed ones.
    plain.world.stepSimulation(0.02f, 0, 0.02f);
    pooled.world.stepSimulation(0.02f, 0, 0.02f);
    EXPECT_EQ(pooled.dispatcher.getNumManifolds(), plain.dispatcher.getNumManifolds());
    for (std::size_t i = 0; i < plain.shots.size(); ++i) {
      const btVector3 a = plain.shots[i]->getWorldTransform().getOrigin();
      const btVector3 b = pooled.shots[i]->getWorldTransform().getOrigin();
      // Compared exactly, without a tolerance, so even a rounding difference in the solver would
      // show.
      EXPECT_EQ(a.x(), b.x());
      EXPECT_EQ(a.y(), b.y());
      EXPECT_LT(b.x(), 5.0f);  // stopped at the wall
    }
  }
  // Only the shots' touching pairs stay; no step's predictive contacts linger.
  EXPECT_LE(pooled.dispatcher.getNumManifolds(), 3);
}

}  // namespace
