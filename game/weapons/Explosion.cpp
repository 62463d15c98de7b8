/*
 * Gives the rigid bodies around the node a velocity change, then plays the effect. Explode resets
 * the push count and queries the sphere with the node's layer mask; Push finds each collider's
 * body, moves it, counts it and makes a character fall. ValidateFields reports at load the radius
 * that Explode would ignore.
 */
#include "game/weapons/Explosion.h"

#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/Character.h"
#include "game/weapons/Projectile.h"

uint32_t Explosion::GetPhysicsLayerMask(int layer) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Without a current world there is no collision table to read, so every layer passes.
  return world ? world->CollisionMask(layer) : LayerMask::ALL;
}

void Explosion::Explode(Collider* addCollider) {
  lastPushed_ = 0;
  // A radius of 0 or less reaches nothing and would divide the fall-off by zero.
  if (explosionRadius <= 0.0f) return;
  const Vector3 c = transform().Position();
  const uint32_t mask = GetPhysicsLayerMask(node().Layer());
  if (addCollider) Push(*addCollider, c);
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    const int n = world->OverlapSphereAll(c, explosionRadius, hits_, mask);
    // Only the first n entries belong to this query; later ones may be left from an earlier
    // explosion.
    for (int i = 0; i < n; ++i) Push(*hits_[static_cast<std::size_t>(i)], c);
  }
  // An explosive projectile goes with its hit: its blast effect stays where the projectile flew.
  Node* parent = node().Parent();
  if (parent && parent->GetComponent<Projectile>()) parent = parent->Parent();
  Toolkit::FX::TryPlayInstance(explosionFx.Get(), &node(), parent);
}

void Explosion::Push(Collider& col, Vector3 centre) {
  RigidBody* body = col.node().GetComponentInParent<RigidBody>();
  if (!body) return;
  const Vector3 to = body->transform().Position() - centre;
  if (reduceWithDist) {
    body->AddExplosionForce(explosionForce, centre, explosionRadius, 0.0f, ForceMode::VELOCITY_CHANGE);
  } else {
    const float d = to.Magnitude();
    // A body at the centre has no direction to go, so it gets no push here but still counts and
    // falls.
    const Vector3 dir = d > 1e-5f ? to / d : Vector3::Zero();
    body->AddForce(dir * explosionForce, ForceMode::VELOCITY_CHANGE);
  }
  ++lastPushed_;
  // The fall direction is horizontal: a body at (3, 2, 4) from the centre falls along (3, 0, 4).
  if (Character* ch = body->node().GetComponent<Character>()) ch->Fall({to.x, 0.0f, to.z});
}

void Explosion::ValidateFields(LoadContext& ctx) const {
  if (explosionRadius > 0.0f) return;
  LoadContext::Scope scope(ctx, "explosionRadius");
  char got[32];
  std::snprintf(got, sizeof got, "%g", static_cast<double>(explosionRadius));
  ctx.Error(std::string("expected a radius greater than 0, got ") + got);
}
