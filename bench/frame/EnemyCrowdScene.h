#pragma once
// A headless play scene for the frame benchmark: an arena of box platforms with pillars,
// baked into a navigation mesh; a player that runs in a circle; and `enemyCount` enemies
// built like the light enemy template (character, brain, capsule on the "Enemy" layer),
// awake and chasing the player through the enemy manager; optionally `projectileCount` live
// projectiles (trigger spheres on the "Projectile" layer, reporting their hits) crossing the
// arena back and forth through the crowd. No rendering, no animation.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/CoreDef.h"

class AIManager;
class Player;
class Projectile;

namespace FrameBench {

inline constexpr float FRAME = 1.0f / 60.0f;
inline constexpr float FIXED_STEP = 0.02f;  // the shipped engine settings
inline constexpr float ENEMY_RADIUS = 0.34f;
inline constexpr float ENEMY_HEIGHT = 1.4f;
inline constexpr float ENEMY_MASS = 0.7f;

struct Box {
  Vector3 center;
  Vector3 size;
};

// What Bullet is handed for a body at the start of a step: where it stands and the velocity
// its pushes and drag give it for the step.
struct BodyState {
  Vector3 position;
  Vector3 velocity;
  bool sleeping = false;
};

// The scene's physics world in the frame loop, timed. Before the first step of a frame it
// records every body's state as Bullet will get it, for the raw mirror to step the same.
class TimedPhysics final : public EngineSystem {
 public:
  PhysicsWorld* world = nullptr;
  const std::vector<RigidBody*>* bodies = nullptr;  // enemies, then the player
  std::vector<BodyState> before;
  bool captured = false;
  double frameMs = 0.0;    // the steps of the frame
  double bulletMs = 0.0;   // of which inside Bullet's own step
  double captureMs = 0.0;  // the recording, not part of the game's frame
  void FixedStep(float dt) override;
};

class EnemyCrowdScene {
 public:
  explicit EnemyCrowdScene(int enemyCount, int projectileCount = 0);
  ~EnemyCrowdScene();

  // One frame of FRAME seconds, its fixed steps included.
  void Frame();
  // Fixed steps run by the frames so far.
  long long Steps() const { return world_->StepCount(); }
  // Wall time of the physics steps (our layer over Bullet) of the last frame, milliseconds.
  double LastFramePhysicsMs() const { return physics_.frameMs; }
  // Of which Bullet's own step inside our layer, milliseconds.
  double LastFrameInnerBulletMs() const { return physics_.bulletMs; }
  // Time the benchmark spent recording body states inside the last frame, milliseconds.
  double LastFrameCaptureMs() const { return physics_.captureMs; }
  // The bodies as Bullet got them at the last frame's first step; empty when it had none.
  const std::vector<BodyState>& StepStart() const { return physics_.before; }
  bool HadStep() const { return physics_.captured; }

  const std::vector<Box>& Boxes() const { return boxes_; }
  // For cases that add systems or looks before the first frame.
  Scene& GetScene() { return *scene_; }
  FrameLoop& Loop() { return *loop_; }
  const std::vector<RigidBody*>& EnemyBodies() const { return enemyBodies_; }
  int AwakeEnemies() const;
  int LiveProjectiles() const;
  long long ProjectileHits() const { return projectileHits_; }
  // Mean distance of the enemies to the player.
  float MeanDistanceToPlayer() const;
  // FNV-1a of every body's position and velocity bits and every projectile's position: equal
  // hashes mean the frames played out exactly alike.
  unsigned long long StateHash() const;

 private:
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<PhysicsWorld> world_;
  TimedPhysics physics_;
  std::unique_ptr<NavigationSystem> nav_;
  CoreDef def_;
  std::vector<Box> boxes_;
  std::vector<RigidBody*> enemyBodies_;
  std::vector<RigidBody*> allBodies_;  // enemies, then the player
  RigidBody* playerBody_ = nullptr;
  Player* player_ = nullptr;
  AIManager* manager_ = nullptr;
  std::vector<Projectile*> projectiles_;
  long long projectileHits_ = 0;
  int frame_ = 0;
};

}  // namespace FrameBench
