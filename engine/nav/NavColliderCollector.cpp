/*
 * Walks the colliders under a root node, filters them by the options and appends the triangles of
 * those left to the build input, one collider at a time through reused buffers.
 */
#include "engine/nav/NavColliderCollector.h"

#include "engine/core/Node.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

int NavColliderCollector::Collect(const Node& root, NavInputGeometry& out, const NavCollectOptions& options) {
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren(colliders, false);
  int taken = 0;
  for (const Collider* c : colliders) {
    if (!c->Enabled()) continue;
    if (c->IsTrigger() && !options.includeTriggers) continue;
    const int layer = c->node().Layer();
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 or
    // more is undefined.
    if (layer < 0 || layer > 31 || !(options.layerMask & (1u << layer))) continue;
    if (!options.includeDynamicBodies) {
      // Only an enabled, non-kinematic body excludes its collider; a kinematic or disabled one
      // does not.
      const RigidBody* body = c->node().GetComponentInParent<RigidBody>();
      if (body && body->Enabled() && !body->IsKinematic()) continue;
    }
    vertices_.clear();
    indices_.clear();
    c->AppendWorldTriangles(vertices_, indices_, options.curveSegments < 4 ? 4 : options.curveSegments);
    out.Append(vertices_, indices_);
    ++taken;
  }
  return taken;
}
