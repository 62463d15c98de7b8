/*
 * Turns input and state flags into forces, rotation and animation parameters on one rigid body.
 * Setup records the position that the spawn routine rises to, so it has to run before Spawn, and
 * Awake must have read the body's default mass before anything restores it. CanMove is only ever
 * cleared here, so the owner has to set it before the character walks. StopMoving may give the
 * body an idle mass, which walking, falling and a pool reset put back.
 */
#include "game/actors/Character.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/AI.h"
#include "game/actors/FinalTarget.h"
#include "game/level/CoreDef.h"
#include "game/toolkit/PoolsManager.h"

void Character::Awake() {
  walkSpeedId_ = Animator::StringToHash("WalkSpeed");
  riseSpeedId_ = Animator::StringToHash("RiseSpeed");
  fallenId_ = Animator::StringToHash("Fallen");
  groundMask_ = LayerMask::GetMask({"Default", "PlayerWall"});
  fallenHalfDuration_ = fallenDuration * 0.5f;
  // Fits the rise into the second half of the fall. With the defaults, 0.5 s of rise over a half
  // of 1.0 s gives a playback speed of 0.5.
  fallenSpeed_ = fallenHalfDuration_ > 0.0f ? riseDefaultDuration / fallenHalfDuration_ : 1.0f;
  if (RigidBody* b = body.Get()) {
    defaultMass_ = b->Mass();
    b->SetCenterOfMass(Vector3::Zero());
  }
}

void Character::Setup(const CoreDef& def) {
  coreDef = &def;
  Moving = false;
  CanMove = false;
  if (RigidBody* b = body.Get()) {
    b->SetDrag(moveDrag);
    b->SetKinematic(false);
    // A limit of zero keeps contacts from spinning the body; UpdateRotation does the turning
    // instead.
    b->SetMaxAngularVelocity(0.0f);
    b->SetUseGravity(true);
  }
  spawnPos = transform().Position();
}

void Character::Spawn() { StartRoutine(SpawnRoutine()); }

void Character::StopMoving() {
  Moving = false;
  movement = Vector2::Zero();
  if (idleChangeMass > 0.0f) {
    if (RigidBody* b = body.Get()) b->SetMass(idleChangeMass);
  }
}

void Character::ManagedUpdate() {
  // Cleared ahead of the early returns, so a dead, winning, spawning or locked character gets no
  // movement force in the coming physics steps.
  updateMove_ = false;
  // Before the dead test: a dying clip still hands over to what follows it.
  if (AnimatorWrapper* a = anim.Get()) a->ManagedUpdate();
  if (Dead) return;
  if (Won) {
    UpdateWon();
    return;
  }
  if (canDieFromFall && coreDef && transform().Position().y < coreDef->deathY) {
    DieNow(0.0f);
    return;
  }
  if (!CanMove || Spawning) return;
  const IWeaponHolder* holder = canMoveWhileAttacking ? nullptr : weaponHandler.Get();
  if (holder && holder->HeldWeaponInFeverAttack()) {
    // Moving stays set, so updateMove_ can still become true and the physics step brakes the body
    // toward zero velocity instead of letting it coast.
    movement = Vector2::Zero();
  } else if (Moving) {
    if (RigidBody* b = body.Get()) b->SetMass(defaultMass_);
  }
  if (Fallen) UpdateFallen();
  if (!Moving || Fallen) {
    // Its own forward, flattened, is the goal: the heading stays and any tilt is levelled out.
    UpdateRotation(transform().Forward());
  } else {
    updateMove_ = true;
  }
  UpdateProbes();
  if (AnimatorWrapper* a = anim.Get()) {
    RigidBody* b = body.Get();
    a->SetFloat(walkSpeedId_, b ? b->Velocity().Magnitude() * walkAnimSpeed : 0.0f);
  }
}

void Character::UpdateProbes() {
  preventFallDecelerate_ = false;
  lastProbeCount_ = 0;
  if (!preventFall || Fallen || preventFallForwardCount <= 0.0f) return;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return;
  Vector3 origin = transform().Position();
  Vector3 forward = transform().Forward();
  // Only the count is read: one scratch for every character keeps them small.
  static thread_local std::array<RaycastHit, 16> hits{};
  // Comparing k - 1 rounds a fractional count up: 2.5 admits k = 1, 2 and 3, which at a spacing of
  // 0.5 probes 0.5, 1.0 and 1.5 units ahead. The first ray without a hit ends the loop, as one gap
  // is enough to slow down.
  for (int k = 1; static_cast<float>(k - 1) < preventFallForwardCount; ++k) {
    ++lastProbeCount_;
    // Starting 0.1 above the origin with a reach of 2 units, a level probe treats ground more than
    // 1.9 below the character as a gap.
    Vector3 from = origin + forward * (static_cast<float>(k) * preventFallForwardDist) + Vector3{0.0f, 0.1f, 0.0f};
    // Trigger volumes (finish targets, pickups) are not ground.
    int n = world->RaycastAll(from, Vector3::Down(), std::span<RaycastHit>(hits), 2.0f, groundMask_,
                              QueryTriggerInteraction::IGNORE);
    if (n == 0) {
      preventFallDecelerate_ = true;
      return;
    }
  }
}

void Character::ManagedFixedUpdate() {
  if (!updateMove_) return;
  RigidBody* b = body.Get();
  if (!b) return;
  float dt = Time::fixedDeltaTime;
  UpdateMovement(dt);
  if (preventFallDecelerate_ && dt > 0.0f) {
    Vector3 v = b->Velocity();
    // k is the share of the velocity to keep over one step. With a drag of 5 and a step of 0.02 s
    // it is 0.9, and the force below becomes an acceleration of -5 times the velocity, on top of
    // the one from UpdateMovement.
    float k = 1.0f - preventFallDrag * dt;
    b->AddForce({(k - 1.0f) * v.x / dt, 0.0f, (k - 1.0f) * v.z / dt}, ForceMode::ACCELERATION);
  }
}

void Character::UpdateMovement(float dt) {
  RigidBody* b = body.Get();
  if (dt <= 0.0f) return;
  Vector3 v = b->Velocity();
  float keep = 1.0f - b->Drag() * dt;
  Vector3 wanted{movement.x * maxSpeed * SpeedRatio, 0.0f, movement.y * maxSpeed * SpeedRatio};
  // The body's own drag for the step is compensated so the wanted velocity is reached exactly.
  Vector3 a{(wanted.x - v.x * keep) / dt, 0.0f, (wanted.z - v.z * keep) / dt};
  // maxAccel is a velocity change per step, hence the division by dt. From rest without drag, full
  // input at speed 5 and a step of 0.02 s asks for 250; a maxAccel of 1 cuts that to 50, so the
  // step gains 1 unit/s. Clamping the whole vector keeps its direction.
  a = Vector3::ClampMagnitude(a, maxAccel / dt);
  b->AddForce(a, ForceMode::ACCELERATION);
  UpdateRotation({movement.x, 0.0f, movement.y});
}

void Character::UpdateRotation(Vector3 direction) {
  direction.y = 0.0f;
  // Zero input gives no heading to look along, so the character keeps its facing.
  if (direction.SqrMagnitude() < 1e-10f) return;
  Quaternion goal = Quaternion::LookRotation(direction, Vector3::Up());
  Quaternion current = transform().Rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. Once the goal
  // is reached no further rotation is issued.
  if (std::fabs(Quaternion::Dot(current, goal)) > 0.999999f) return;
  Quaternion next = Quaternion::RotateTowards(current, goal, maxRotation * Time::deltaTime);
  if (RigidBody* b = body.Get()) {
    b->MoveRotation(next);
  } else {
    transform().SetRotation(next);
  }
}

void Character::UpdateWon() { UpdateRotation(Vector3::Back()); }

void Character::UpdateFallen() {
  float e = Time::time - fallTime;
  // The animation starts to rise at half time while Fallen still blocks movement until the full
  // duration. With the default of 2 s, that is one second down and one second getting up.
  if (e > fallenHalfDuration_) {
    if (AnimatorWrapper* a = anim.Get()) {
      a->SetFloat(riseSpeedId_, fallenSpeed_);
      a->SetBool(fallenId_, false);
    }
  }
  if (e > fallenDuration) {
    Fallen = false;
    if (AnimatorWrapper* a = anim.Get()) a->SetBool(fallenId_, false);
    RiseShockWave();
  }
}

void Character::RiseShockWave() {
  if (!enableFallSafe || riseShockWaveForceRadius <= 0.0f) return;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return;
  Vector3 center = transform().Position();
  int n = world->OverlapSphereAll(center, riseShockWaveForceRadius, shockWaveHits_);
  for (int i = 0; i < n; ++i) {
    AI* enemy = shockWaveHits_[static_cast<std::size_t>(i)]->node().GetComponentInParent<AI>();
    Character* other = enemy ? enemy->Charac() : nullptr;
    if (!other || other == this) continue;
    Vector3 delta = other->transform().Position() - center;
    float d = delta.Magnitude();
    Vector3 dir = d > 1e-5f ? delta / d : Vector3::Zero();
    // The force fades linearly with distance: a character at half the radius gets half of
    // riseShockWaveForce. One exactly at the centre has no direction and gets a zero push.
    other->Push(dir * (riseShockWaveForce * (1.0f - d / riseShockWaveForceRadius)));
  }
}

void Character::Push(Vector3 force) {
  // With fall safety on, a fallen character ignores pushes, so they cannot keep restarting its
  // fall clock.
  if (enableFallSafe && Fallen) return;
  float m = force.Magnitude();
  // The fall comes before the impulse because Fall restores the default mass, and the impulse
  // should act on that rather than on the idle mass.
  if (m > fallForce) Fall(m > 1e-5f ? force / m : Vector3::Zero());
  if (RigidBody* b = body.Get()) b->AddForce(force, ForceMode::IMPULSE);
}

void Character::Fall(Vector3 direction) {
  if (Dead) return;
  if (RigidBody* b = body.Get()) b->SetMass(defaultMass_);
  Fallen = true;
  // A repeated fall restarts the clock, so the character stays down for fallenDuration counted
  // from the latest one.
  fallTime = Time::time;
  if (AnimatorWrapper* a = anim.Get()) a->SetBool(fallenId_, true);
  if (direction.SqrMagnitude() >= 1e-10f) transform().SetForward(direction);
}

void Character::DieNow(float addDelay) {
  if (Dead) return;
  // Set before the event, so a listener that calls DieNow again returns at the top and onDie fires
  // once per life.
  Dead = true;
  onDie.Invoke();
  // Only a positive sum schedules the release. The default of -1 with an addDelay of 0.5 gives
  // -0.5, and the node stays where it is.
  float delay = dieDestroyDelay + addDelay;
  // Parked when pooled, destroyed otherwise.
  if (delay > 0.0f) StartRoutine(Toolkit::PoolsManager::DelayReleaseObject(&node(), delay));
  if (AnimatorWrapper* a = anim.Get()) a->SetTrigger("Dying");
}

void Character::OnRelease() {
  // Whoever listened to the last use is done with it.
  onDie.UnsubscribeAll();
  onReachTarget.UnsubscribeAll();
  onLeaveTarget.UnsubscribeAll();
}

void Character::OnReset() {
  SpeedRatio = 1.0f;
  Moving = Fallen = Dead = Won = CanMove = Spawning = false;
  OnTarget = nullptr;
  movement = Vector2::Zero();
  fallTime = -1.0f;
  updateMove_ = preventFallDecelerate_ = false;
  lastProbeCount_ = 0;
  if (RigidBody* b = body.Get()) {
    b->SetVelocity(Vector3::Zero());
    b->SetAngularVelocity(Vector3::Zero());
    b->SetMass(defaultMass_);
    b->SetKinematic(false);
    b->SetUseGravity(true);
  }
  // A catch or an activator switched it off.
  if (Collider* c = collider.Get()) c->SetEnabled(true);
}

// Position, Moving and CanMove are left as they were. The caller has to move the character first
// if it fell, since one still below deathY can die again in the next ManagedUpdate.
void Character::Respawn() {
  Dead = false;
  if (AnimatorWrapper* a = anim.Get()) a->SetTrigger("Reset");
  if (RigidBody* b = body.Get()) b->SetVelocity(Vector3::Zero());
}

void Character::SetWinner() {
  Won = true;
  if (AnimatorWrapper* a = anim.Get()) a->SetTrigger("Won");
}

void Character::PlayAttack() {
  const IWeaponHolder* holder = weaponHandler.Get();
  if (!holder || !holder->HeldWeaponPlaysAttackAnim()) return;
  if (AnimatorWrapper* a = anim.Get()) a->SetTrigger("Attack");
}

void Character::ExitTarget() {
  OnTarget = nullptr;
  onLeaveTarget.Invoke();
}

void Character::OverrideAnim(const AnimationClip* originalClip, const AnimationClip* overriddenClip) {
  AnimatorWrapper* w = anim.Get();
  Animator* a = w ? w->animator.Get() : nullptr;
  if (!a) return;
  // Installed on the first override and kept, so later calls reuse the same controller.
  if (!animatorOverride_) animatorOverride_ = a->InstallOverrideController();
  if (animatorOverride_) animatorOverride_->SetOverride(originalClip, overriddenClip);
}

void Character::OnTriggerEnter(Collider& other) {
  FinalTarget* target = other.node().GetComponentInParent<FinalTarget>();
  // A target with several colliders is reported once: the second enter finds OnTarget already set
  // to it.
  if (!target || !target->node().ActiveInHierarchy() || OnTarget.Get() == target) return;
  OnTarget = target;
  onReachTarget.Invoke();
}

void Character::OnTriggerExit(Collider& other) {
  if (OnTarget && other.node().GetComponentInParent<FinalTarget>()) ExitTarget();
}

Routine Character::SpawnRoutine() {
  Spawning = true;
  transform().SetForward(Vector3::Back());
  if (RigidBody* b = body.Get()) {
    b->SetCollisionDetectionMode(CollisionDetectionMode::DISCRETE);
    // Kinematic during the rise, so gravity and contacts do not fight the positions written by
    // hand. Both body settings are switched back at the end.
    b->SetKinematic(true);
  }
  Vector3 start = spawnPos - Vector3{0.0f, SPAWN_DEPTH, 0.0f};
  float remaining = SPAWN_DURATION;
  do {
    // With 0.25 s of the 0.5 s left the factor is 0.5, which puts the character 1 unit below
    // spawnPos.
    transform().SetPosition(Vector3::Lerp(start, spawnPos, Mathf::Clamp01(1.0f - remaining / SPAWN_DURATION)));
    co_await EndOfFrame();
    remaining -= Time::deltaTime;
  } while (remaining > 0.0f);
  // The loop ends without a step at factor 1, so the exact end position is written here.
  transform().SetPosition(spawnPos);
  if (RigidBody* b = body.Get()) {
    b->SetKinematic(false);
    b->SetCollisionDetectionMode(CollisionDetectionMode::CONTINUOUS_DYNAMIC);
  }
  Spawning = false;
}
