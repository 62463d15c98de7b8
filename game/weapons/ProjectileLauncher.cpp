/*
 * Turns an animation event or a direct call into launched projectiles: it picks the directions,
 * finds a parent outside the owner's body, and places each copy before launching it.
 */
#include "game/weapons/ProjectileLauncher.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/physics/RigidBody.h"
#include "game/toolkit/PoolsManager.h"

void ProjectileLauncher::Awake() {
  AnimationEventReceiver::Register(*this, "TriggerLaunchProjectile",
                                   [this](const AnimationEvent& e) { TriggerLaunchProjectile(e.stringParameter); });
}

void ProjectileLauncher::TriggerLaunchProjectile(const std::string& launchId) {
  // Launchers may hear the same event, so the id picks which of them fires.
  if (launchId == id) LaunchProjectile();
}

void ProjectileLauncher::LaunchProjectile() {
  Projectile* prefab = projectilePrefab.Get();
  if (!prefab) return;
  if (directions.empty()) {
    LaunchFrom(*prefab, node());
    return;
  }
  for (const Ref<Node>& ref : directions) {
    if (Node* d = ref.Get()) LaunchFrom(*prefab, *d);
  }
}

Node* ProjectileLauncher::LaunchParent() const {
  Node* parent = node().Parent();
  if (parent && parent->Parent()) parent = parent->Parent();
  // Never inside a body: the projectile's collider would join the body's shape (a weapon's
  // launcher sits on the player, whose body is its root).
  for (Node* n = node().Parent(); n; n = n->Parent()) {
    // The walk goes on to the root, so the topmost body decides. If that body is itself the root,
    // the result is null.
    if (n->GetComponent<RigidBody>()) parent = n->Parent();
  }
  return parent;
}

void ProjectileLauncher::LaunchFrom(Projectile& prefab, Node& from) {
  Projectile* p =
      Toolkit::PoolsManager::InstantiatePrefab(prefab, LaunchParent(), Vector3::Zero(), Quaternion::Identity(), true);
  if (!p) return;
  // Has to come before Launch, which plays the launch effect at the projectile's position.
  p->transform().SetPosition(from.transform.Position());
  p->Launch(from.transform.Forward());
}
