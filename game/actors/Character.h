#pragma once
// The moving body shared by every character. It has no hooks of its own for the frame: its
// owner calls ManagedUpdate every frame and ManagedFixedUpdate every physics step. The frame
// decides (updateMove, preventFallDecelerate) and the following steps act on it, so a
// character that is not updated in a frame does not move in the next steps.
//
// States: normal -> fallen (Fall, or a push above fallForce) -> normal after fallenDuration;
// any -> dead (DieNow, or below coreDef->deathY) -> normal only by Respawn; any -> won.
// A pooled copy handed out again is a new character: state, body and collider as created,
// and its events without the listeners of its last use. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/AnimatorWrapper.h"
#include "game/actors/IWeaponHolder.h"
#include "game/toolkit/PooledObjectListener.h"

class AnimationClip;
class AnimatorOverrideController;
class CoreDef;
class FinalTarget;

class Character : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  static constexpr float SPAWN_DURATION = 0.5f;
  static constexpr float SPAWN_DEPTH = 2.0f;

  // Designer data.
  float maxSpeed = 5.0f;   // units/s at full input
  float maxAccel = 1.0f;   // largest change of horizontal velocity in one step
  float moveDrag = 0.0f;   // given to the body at set-up
  float maxRotation = 720.0f;  // degrees/s
  Ref<RigidBody> body;
  Ref<Collider> collider;
  Ref<AnimatorWrapper> anim;  // optional
  float walkAnimSpeed = 1.0f;
  float fallForce = 10.0f;
  float fallenDuration = 2.0f;
  float riseDefaultDuration = 0.5f;
  float dieDestroyDelay = -1.0f;
  Ref<IWeaponHolder> weaponHandler;  // optional: the player's character has one (a WeaponHandler)
  bool preventFall = false;
  float preventFallForwardDist = 0.5f;
  float preventFallForwardCount = 0.0f;  // rounded up
  float preventFallDrag = 0.0f;          // per second
  float idleChangeMass = -1.0f;          // <= 0 leaves the mass alone
  bool canDieFromFall = true;
  bool canMoveWhileAttacking = true;
  bool enableFallSafe = false;
  float riseShockWaveForce = 0.0f;
  float riseShockWaveForceRadius = 0.0f;

  // Run-time state.
  float SpeedRatio = 1.0f;
  bool Moving = false;
  bool Fallen = false;
  bool Dead = false;
  bool Won = false;
  bool CanMove = false;
  bool Spawning = false;
  Ref<FinalTarget> OnTarget;
  const CoreDef* coreDef = nullptr;
  Vector2 movement{};  // x is world x, y is world z; length 1 at full input
  Vector3 spawnPos{};
  float fallTime = -1.0f;

  void Setup(const CoreDef& def);
  void Spawn();
  void StartMoving() { Moving = true; }
  void StopMoving();
  void Move(Vector2 m) { movement = m; }
  void ManagedUpdate();
  void ManagedFixedUpdate();
  void Push(Vector3 force);
  void Fall(Vector3 direction);
  void DieNow(float addDelay);
  void Respawn();
  void SetWinner();
  // Triggers "Attack" when the held weapon has a special attack animation.
  void PlayAttack();
  void ExitTarget();
  void OverrideAnim(const AnimationClip* originalClip, const AnimationClip* overriddenClip);

  // Edge probes of a frame, for tests: how many rays the last frame cast.
  int LastProbeCount() const { return lastProbeCount_; }
  bool PreventFallDecelerate() const { return preventFallDecelerate_; }

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnRelease() override;
  void OnReset() override;
  void OnTriggerExit(Collider& other) override;

  static void Reflect(Reflector<Character>& r) {
    r.Field("maxSpeed", &Character::maxSpeed)
        .Field("maxAccel", &Character::maxAccel)
        .Field("moveDrag", &Character::moveDrag)
        .Field("maxRotation", &Character::maxRotation)
        .Field("body", &Character::body)
        .Field("collider", &Character::collider)
        .Field("anim", &Character::anim)
        .Field("walkAnimSpeed", &Character::walkAnimSpeed)
        .Field("fallForce", &Character::fallForce)
        .Field("fallenDuration", &Character::fallenDuration)
        .Field("riseDefaultDuration", &Character::riseDefaultDuration)
        .Field("dieDestroyDelay", &Character::dieDestroyDelay)
        .Field("weaponHandler", &Character::weaponHandler)
        .Field("preventFall", &Character::preventFall)
        .Field("preventFallForwardDist", &Character::preventFallForwardDist)
        .Field("preventFallForwardCount", &Character::preventFallForwardCount)
        .Field("preventFallDrag", &Character::preventFallDrag)
        .Field("idleChangeMass", &Character::idleChangeMass)
        .Field("canDieFromFall", &Character::canDieFromFall)
        .Field("canMoveWhileAttacking", &Character::canMoveWhileAttacking)
        .Field("enableFallSafe", &Character::enableFallSafe)
        .Field("riseShockWaveForce", &Character::riseShockWaveForce)
        .Field("riseShockWaveForceRadius", &Character::riseShockWaveForceRadius);
  }

 private:
  void UpdateWon();
  void UpdateFallen();
  void UpdateProbes();
  void UpdateMovement(float dt);
  void UpdateRotation(Vector3 direction);
  void RiseShockWave();
  Routine SpawnRoutine();

  int walkSpeedId_ = 0;
  int riseSpeedId_ = 0;
  int fallenId_ = 0;
  uint32_t groundMask_ = 0;
  float fallenHalfDuration_ = 0.0f;
  float fallenSpeed_ = 1.0f;
  float defaultMass_ = 1.0f;
  bool updateMove_ = false;
  bool preventFallDecelerate_ = false;
  int lastProbeCount_ = 0;

  // Everything above is what the crowd loop reads every frame and fits the first four cache
  // lines; the rest is touched on events only.
 public:
  Event<> onDie;
  Event<> onReachTarget;
  Event<> onLeaveTarget;

 private:
  std::shared_ptr<AnimatorOverrideController> animatorOverride_;
  std::vector<Collider*> shockWaveHits_;  // grows to the largest crowd met
};
