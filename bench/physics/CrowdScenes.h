#pragma once
// The benchmark's level, built twice from one description: through our layer (nodes with
// components in a scene with a PhysicsWorld) and straight on Bullet with the same shapes,
// masses and solver settings. Each step every capsule is pushed toward a moving target with an
// acceleration, the way the enemy manager steers a crowd: each toward its own place in a
// formation that circles the level, a little tighter than the start so neighbours jostle.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace CrowdBench {

inline constexpr float DT = 0.02f;
inline constexpr float RADIUS = 0.4f;
inline constexpr float HEIGHT = 1.0f;
inline constexpr float DRAG = 1.0f;
inline constexpr float ACCEL = 8.0f;
inline constexpr int ENEMY_LAYER = 10;

struct Placement {
  std::vector<btVector3> platforms;  // centres of 12 x 1 x 12 boxes
  std::vector<btVector3> bodies;     // capsule centres
  std::vector<btVector3> slots;      // each body's place in the moving formation
};
Placement Layout(int bodyCount);
// Where the crowd is steered at step `step`.
btVector3 Target(int step);

class LayerCrowd {
 public:
  explicit LayerCrowd(const Placement& p);
  ~LayerCrowd();
  void Step(int step);
  PhysicsWorld& World() { return *world_; }
  btVector3 Centre() const;

 private:
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PhysicsWorld> world_;
  std::vector<RigidBody*> bodies_;
  std::vector<btVector3> slots_;
};

class RawCrowd {
 public:
  explicit RawCrowd(const Placement& p);
  ~RawCrowd();
  void Step(int step);

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btBoxShape platformShape_{btVector3(6.0f, 0.5f, 6.0f)};
  btCapsuleShape capsuleShape_{RADIUS, HEIGHT - 2.0f * RADIUS};
  std::vector<std::unique_ptr<btCollisionObject>> platforms_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btVector3> slots_;
};

}  // namespace CrowdBench
