#pragma once
// The physical floor of a frame: a Bullet world straight on the library, holding the same
// platforms and capsules as the benchmark scene (same sizes, masses, gravity, solver and
// sleeping settings). Before each timed step it takes every body's position and velocity as
// the scene handed them to Bullet at the start of its last step, so it steps exactly the
// configuration the scene stepped, steering included.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/frame/EnemyCrowdScene.h"

namespace FrameBench {

class RawBulletMirror {
 public:
  explicit RawBulletMirror(const EnemyCrowdScene& scene);
  ~RawBulletMirror();
  RawBulletMirror(const RawBulletMirror&) = delete;
  RawBulletMirror& operator=(const RawBulletMirror&) = delete;

  // Puts the bodies where the scene's last step started (not timed by the caller).
  void CopyFrom(const std::vector<BodyState>& start);
  // One Bullet step of FIXED_STEP.
  void Step();

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btBoxShape>> boxShapes_;
  btCapsuleShape enemyShape_{ENEMY_RADIUS, ENEMY_HEIGHT - 2.0f * ENEMY_RADIUS};
  btCapsuleShape playerShape_{0.38f, 1.6f - 2.0f * 0.38f};
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;  // the player's last
};

}  // namespace FrameBench
