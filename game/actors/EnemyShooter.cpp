/*
 * Fires at players in range on a timer kept in lastShoot. ManagedUpdate either tries a shot or
 * holds the timer ready, Shoot stores its target in detectedPlayer, and ManagedFixedUpdate turns
 * the brain toward that target. Registration with the AIManager lasts from Awake to OnDestroy.
 */
#include "game/actors/EnemyShooter.h"

#include <span>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/AIManager.h"
#include "game/actors/Player.h"

namespace {
// The horizontal part of `to - from`.
Vector3 Flat(Vector3 from, Vector3 to) { return {to.x - from.x, 0.0f, to.z - from.z}; }
// A target straight above or below leaves no horizontal direction, so the facing is kept.
void FaceAlong(Node& node, Vector3 d) {
  if (d.SqrMagnitude() >= 1e-10f) node.transform.SetForward(d);
}
}  // namespace

void EnemyShooter::Awake() {
  playerMask_ = LayerMask::GetMask({"Player"});
  if (AIManager* manager = AIManager::Instance()) manager->Register(*this);
}

void EnemyShooter::OnDestroy() {
  if (AIManager* manager = AIManager::Instance()) manager->UnRegister(*this);
}

void EnemyShooter::ManagedUpdate() {
  const AI* brain = ai.Get();
  const Character* c = brain ? brain->Charac() : nullptr;
  if (brain && c && brain->Activated() && !c->Dead && !c->Fallen && c->CanMove) {
    if (Time::time - lastShoot > autoShootDelay) Shoot();
  } else {
    // Unable to shoot: the first shot comes firstShootDelay after it becomes able.
    lastShoot = Time::time - autoShootDelay + firstShootDelay;
  }
}

void EnemyShooter::Shoot() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return;
  const Vector3 origin = transform().Position();
  const int n = world->OverlapSphere(origin, aimRadius, std::span<Collider*>(found_), playerMask_);
  // Leaves lastShoot alone, so an empty radius is searched again on the next update and the shot
  // follows as soon as a collider on the player layer is found.
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    Collider* col = found_[static_cast<std::size_t>(i)];
    Player* p = col->node().GetComponentInParent<Player>();
    if (!p) continue;
    const Vector3 d = Flat(origin, col->node().transform.Position());
    if (IProjectileLauncher* l = launcher.Get()) {
      FaceAlong(l->node(), d);
      l->LaunchProjectile();
    }
    if (AI* brain = ai.Get()) FaceAlong(brain->node(), d);
    detectedPlayer = p;
    break;
  }
  shootSfx.Play(&node());
  lastShoot = Time::time;
}

void EnemyShooter::ManagedFixedUpdate() {
  const Player* p = detectedPlayer.Get();
  AI* brain = ai.Get();
  if (p && brain) FaceAlong(brain->node(), Flat(brain->transform().Position(), p->transform().Position()));
}
