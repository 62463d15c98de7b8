// Overlap and ray queries. Overlaps walk the broadphase trees for candidates and test each
// collider exactly: closed forms for round shapes and boxes, Bullet's GJK for the rest.
// Nothing here allocates once the traversal stack has grown to the scene's depth.
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"

namespace {

// Caps the ray's length, so that an infinite maxDistance still gives Bullet a finite end point.
constexpr float MAX_RAY = 1e6f;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Projects p onto the line through a and b and clamps the result to the segment. With a = (0,0,0),
// b = (4,0,0) and p = (6,0,0), the ratio 24 / 16 = 1.5 clamps to 1 and gives b. A segment shorter
// than 1e-6 counts as the point a, which keeps the division away from zero.
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ab = b - a;
  float len2 = ab.length2();
  if (len2 < 1e-12f) return a;
  return a + ab * Clamp01((p - a).dot(ab) / len2);
}

// Squared distance between segments p1q1 and p2q2 (closest points of two segments).
float SegmentSegmentDist2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  float s = 0.0f, t = 0.0f;
  // Segments of almost no length are handled as points first, since the general case below divides
  // by both squared lengths.
  if (a <= 1e-12f && e <= 1e-12f) return r.length2();
  if (a <= 1e-12f) {
    t = Clamp01(f / e);
  } else {
    const float c = d1.dot(r);
    if (e <= 1e-12f) {
      s = Clamp01(-c / a);
    } else {
      const float b = d1.dot(d2), denom = a * e - b * b;
      // Parallel segments bring denom to about zero. Any s will do as a start then, because t is
      // worked out from it next and s is corrected if t has to be clamped.
      s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so s must be solved again for that end.
      // For (0,0,0)-(4,0,0) against (6,1,0)-(6,5,0), t comes out as -0.25 and becomes 0, s is 24 /
      // 16 clamped to 1, and the squared distance is 4 + 1 = 5.
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Asks GJK for the distance between two convex shapes; the EPA solver supplies the depth once they
// penetrate.
bool GjkOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  btDiscreteCollisionDetectorInterface::ClosestPointInput in;
  in.m_transformA = ta;
  in.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  // The distance is negative when the shapes penetrate. The small tolerance lets shapes that just
  // touch count as overlapping despite rounding.
  return out.m_hasResult && out.m_distance <= 1e-4f;
}

// A sphere (a == b) or capsule query in world space.
struct QueryVolume {
  btVector3 a, b;
  float radius;
  // Uses the same cut-off as ClosestOnSegment, so both treat the same short segments as points.
  bool IsSphere() const { return (b - a).length2() < 1e-12f; }
};

// Tests the triangles Bullet hands over against one convex query until the first hit. The pose
// must be in the mesh's local space, where the triangles are given, and the query shape must
// outlive this object because only a reference is kept.
class TriangleOverlap final : public btTriangleCallback {
 public:
  TriangleOverlap(const btConvexShape& query, const btTransform& queryInMesh) : query_(query), pose_(queryInMesh) {}
  void processTriangle(btVector3* t, int, int) override {
    // Bullet goes on calling for the remaining triangles after a hit, so later calls return at
    // once.
    if (hit) return;
    btTriangleShape tri(t[0], t[1], t[2]);
    // Without a margin the triangle has no thickness, and only the query's own radius gives reach.
    tri.setMargin(0.0f);
    hit = GjkOverlap(query_, pose_, tri, btTransform::getIdentity());
  }
  bool hit = false;

 private:
  const btConvexShape& query_;
  btTransform pose_;
};

// Decides exactly whether one collider shape at a world pose meets the query. Round shapes reduce
// to a distance between centres or centre lines compared with the sum of the radii; touching
// counts as overlap.
bool ShapeOverlaps(const btCollisionShape& shape, const btTransform& pose, const QueryVolume& q) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const float reach = q.radius + static_cast<const btSphereShape&>(shape).getRadius();
      return (ClosestOnSegment(pose.getOrigin(), q.a, q.b) - pose.getOrigin()).length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      // The half height covers only the straight part, so centre plus and minus this axis are the
      // centres of the two caps.
      const btVector3 axis = pose.getBasis().getColumn(cap.getUpAxis()) * cap.getHalfHeight();
      const float reach = q.radius + cap.getRadius();
      return SegmentSegmentDist2(pose.getOrigin() - axis, pose.getOrigin() + axis, q.a, q.b) <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE:
      if (q.IsSphere()) {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // In the box's own space the nearest point is a clamp per axis. A centre inside the box
        // clamps to itself, giving distance 0 and so an overlap.
        const btVector3 local = pose.invXform(q.a);
        const btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                                std::clamp(local.z(), -h.z(), h.z()));
        return (local - nearest).length2() <= q.radius * q.radius;
      }
      break;
    default:
      break;
  }
  // Capsule against box, and meshes: Bullet's GJK on query shapes built on the stack.
  btSphereShape sphere(q.radius);
  const btVector3 axis = q.b - q.a;
  // Bullet's capsule height leaves out the caps, and the shape lies along Y around its middle. A
  // query from (0,0,0) to (4,0,0) thus has height 4, sits at (2,0,0) and has Y turned onto X.
  btCapsuleShape capsule(q.radius, axis.length());
  const btConvexShape& query = q.IsSphere() ? static_cast<const btConvexShape&>(sphere) : capsule;
  btTransform queryPose(btQuaternion::getIdentity(), (q.a + q.b) * 0.5f);
  // A sphere query skips this because its axis has no length to normalize.
  if (!q.IsSphere()) queryPose.setRotation(shortestArcQuat(btVector3(0, 1, 0), axis.normalized()));
  if (shape.isConvex()) return GjkOverlap(query, queryPose, static_cast<const btConvexShape&>(shape), pose);
  if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    const btTransform inMesh = pose.inverse() * queryPose;
    btVector3 lo, hi;
    // Bounds the query in mesh space, so that only triangles near it are visited.
    query.getAabb(inMesh, lo, hi);
    TriangleOverlap tri(query, inMesh);
    static_cast<const btConcaveShape&>(shape).processAllTriangles(&tri, lo, hi);
    return tri.hit;
  }
  return false;
}

// State of one overlap query while the trees are walked. Hits go into the caller's span in the
// order found, not by distance, and count is the number written.
struct OverlapWalk {
  PhysicsWorldState* s;
  QueryVolume q;
  uint32_t mask;
  bool triggers;
  std::span<Collider*> out;
  int count = 0;

  void Add(Collider* c, const btCollisionShape& shape, const btTransform& pose) {
    // Room is checked before the shape test, so a full buffer costs no further GJK and is never
    // overrun.
    if (count < static_cast<int>(out.size()) && ShapeOverlaps(shape, pose, q)) out[static_cast<std::size_t>(count++)] = c;
  }
  void Process(const btDbvtNode* leaf) {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    // The proxy's group holds its colliders' layers (see AddToWorld).
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() < 0) return;
    // AttachCollider gives a trigger an object of its own, so the flag on the object settles the
    // matter without looking at children.
    if (!triggers && (obj->getUserIndex3() & CONTACT_TRIGGER)) return;
    // A single-collider object answers from the Bullet object alone; compounds list their children.
    if (obj->getUserIndex2() >= 0) {
      Add(static_cast<Collider*>(obj->getUserPointer()), *obj->getCollisionShape(), obj->getWorldTransform());
      return;
    }
    const ObjectRecord& o = s->objects[obj->getUserIndex()];
    if (!o.compound) return;
    for (std::size_t k = 0; k < o.children.size(); ++k) {
      // Child k of the compound must be the collider at children[k]; both the record and the
      // transform rely on that shared order.
      const ColliderRecord& r = s->colliders[o.children[k]];
      // The group test only showed that some layer of the object matches. A body with children on
      // layers 3 and 5 passes for a mask of layer 3, yet only the first child may be reported.
      if ((LayerMask::Bit(r.layer) & mask) == 0) continue;
      Add(r.collider, *r.shape, obj->getWorldTransform() * o.compound->getChildTransform(static_cast<int>(k)));
    }
  }
};

bool HitsTriggers(const PhysicsWorldState& s, QueryTriggerInteraction t) {
  return t == QueryTriggerInteraction::COLLIDE || (t == QueryTriggerInteraction::USE_GLOBAL && s.queriesHitTriggers);
}

// Shared by the sphere and capsule queries. It returns how many results were written, and 0 for an
// empty buffer or a negative radius.
int Overlap(PhysicsWorldState& s, QueryVolume q, std::span<Collider*> results, uint32_t mask,
            QueryTriggerInteraction triggers) {
  s.Flush();
  if (results.empty() || q.radius < 0.0f) return 0;
  OverlapWalk walk;
  walk.s = &s;
  walk.q = q;
  walk.mask = mask;
  walk.triggers = HitsTriggers(s, triggers);
  walk.out = results;
  const btVector3 r(q.radius, q.radius, q.radius);
  btVector3 lo = q.a, hi = q.a;
  lo.setMin(q.b);
  hi.setMax(q.b);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo - r, hi + r);
  // Our own walk of the broadphase trees, so that a full buffer ends it.
  btAlignedObjectArray<const btDbvtNode*>& stack = s.queryStack;
  for (btDbvt& tree : s.broadphase->m_sets) {
    if (!tree.m_root) continue;
    // Setting the size to zero keeps the stack's memory for the next tree and the next query.
    stack.resize(0);
    stack.push_back(tree.m_root);
    while (stack.size() > 0 && walk.count < static_cast<int>(results.size())) {
      const btDbvtNode* n = stack[stack.size() - 1];
      stack.pop_back();
      // Dropping a node whose bounds miss the query drops everything below it too.
      if (!Intersect(n->volume, box)) continue;
      if (n->isinternal()) {
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
      } else {
        walk.Process(n);
      }
    }
  }
  return walk.count;
}

// Receives Bullet's ray hits and writes them to the caller's span. Closest mode keeps one entry in
// out_[0] and shortens the ray with each hit; all mode leaves the ray at full length and keeps a
// sorted list. The span must hold at least one entry, which Ray checks.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(PhysicsWorldState& s, uint32_t mask, bool triggers, std::span<RaycastHit> out, bool all, float length)
      : s_(s), mask_(mask), triggers_(triggers), out_(out), all_(all), length_(length) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int index = obj->getUserIndex();
    // This override replaces Bullet's own group and mask test, so layers have to be checked here.
    if (index < 0 || (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_) == 0) return false;
    const ObjectRecord& o = s_.objects[index];
    if (o.compound) return true;  // children are filtered one by one
    return o.collider >= 0 && Accepts(s_.colliders[o.collider]);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
    const ObjectRecord& o = s_.objects[hit.m_collisionObject->getUserIndex()];
    int record = o.collider;
    if (o.compound) {
      // For a compound, Bullet passes the child's index in m_triangleIndex. For a mesh the same
      // field is a triangle number, so it is read only under the compound check.
      const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
      if (child < 0 || static_cast<std::size_t>(child) >= o.children.size()) return m_closestHitFraction;
      record = o.children[static_cast<std::size_t>(child)];
      if (!Accepts(s_.colliders[record])) return m_closestHitFraction;
    }
    const ColliderRecord& r = s_.colliders[record];
    btVector3 normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                          : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    RaycastHit h;
    // The fraction runs along the whole ray: 0.25 of a 40 unit ray is a distance of 10.
    h.distance = hit.m_hitFraction * length_;
    h.normal = FromBt(normal.normalized());
    h.collider = r.collider;
    h.rigidbody = r.body;
    m_collisionObject = hit.m_collisionObject;
    if (!all_) {
      out_[0] = h;
      count = 1;
      m_closestHitFraction = hit.m_hitFraction;
      // Returning the smaller fraction lets Bullet skip whatever lies farther away.
      return hit.m_hitFraction;
    }
    Insert(h);
    return m_closestHitFraction;  // keep looking
  }

  int count = 0;

 private:
  bool Accepts(const ColliderRecord& r) const {
    return r.collider && (LayerMask::Bit(r.layer) & mask_) != 0 && (triggers_ || !r.collider->IsTrigger());
  }
  // Nearest first, one entry per collider, at most out_.size().
  void Insert(const RaycastHit& h) {
    // A collider can be hit more than once, for example on several triangles of a mesh. A nearer
    // hit removes the old entry and is inserted afresh. With room for two, A at 5, B at 3 and then
    // A at 2 end as A 2, B 3.
    for (int i = 0; i < count; ++i) {
      if (out_[static_cast<std::size_t>(i)].collider != h.collider) continue;
      if (out_[static_cast<std::size_t>(i)].distance <= h.distance) return;
      for (int k = i; k + 1 < count; ++k) out_[static_cast<std::size_t>(k)] = out_[static_cast<std::size_t>(k + 1)];
      --count;
      break;
    }
    int at = count;
    while (at > 0 && out_[static_cast<std::size_t>(at - 1)].distance > h.distance) --at;
    if (at >= static_cast<int>(out_.size())) return;
    // When the buffer is full, the shift starts at the last slot and the farthest hit falls out.
    const int last = std::min(count, static_cast<int>(out_.size()) - 1);
    for (int k = last; k > at; --k) out_[static_cast<std::size_t>(k)] = out_[static_cast<std::size_t>(k - 1)];
    out_[static_cast<std::size_t>(at)] = h;
    count = std::min(count + 1, static_cast<int>(out_.size()));
  }

  PhysicsWorldState& s_;
  uint32_t mask_;
  bool triggers_;
  std::span<RaycastHit> out_;
  bool all_;
  float length_;
};

int Ray(PhysicsWorldState& s, Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float maxDistance,
        uint32_t mask, QueryTriggerInteraction triggers, bool all) {
  s.Flush();
  const Vector3 dir = direction.Normalized();
  // A normalized direction has a squared length near 1, so a value under 0.5 means there was no
  // usable direction. The negated comparison also rejects a NaN distance.
  if (out.empty() || dir.SqrMagnitude() < 0.5f || !(maxDistance > 0.0f)) return 0;
  const float length = std::min(maxDistance, MAX_RAY);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCollector cb(s, mask, HitsTriggers(s, triggers), out, all, length);
  s.world->rayTest(from, to, cb);
  for (int i = 0; i < cb.count; ++i) {
    RaycastHit& h = out[static_cast<std::size_t>(i)];
    // Points are filled in last, from the distances, once the list has its final order.
    h.point = origin + dir * h.distance;
  }
  return cb.count;
}

}  // namespace

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, uint32_t mask,
                                QueryTriggerInteraction triggers) {
  return Overlap(*state_, {ToBt(center), ToBt(center), radius}, results, mask, triggers);
}

// Returns the number of hits, which is less than the vector's size. The vector is not trimmed, so
// callers must read only that many entries.
int PhysicsWorld::OverlapSphereAll(Vector3 center, float radius, std::vector<Collider*>& results, uint32_t mask,
                                   QueryTriggerInteraction triggers) {
  if (results.empty()) results.resize(16);
  // A full buffer may have cut the answer short: ask again with room to spare.
  for (;;) {
    const int n = OverlapSphere(center, radius, results, mask, triggers);
    // Exactly 16 hits in 16 slots look the same as a cut answer, so the query runs again with 32.
    if (n < static_cast<int>(results.size())) return n;
    results.resize(results.size() * 2);
  }
}

int PhysicsWorld::OverlapCapsule(Vector3 p0, Vector3 p1, float radius, std::span<Collider*> results, uint32_t mask,
                                 QueryTriggerInteraction triggers) {
  return Overlap(*state_, {ToBt(p0), ToBt(p1), radius}, results, mask, triggers);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                           QueryTriggerInteraction triggers) {
  // Collects into a local, so the caller's hit stays untouched on a miss.
  RaycastHit found;
  if (Ray(*state_, origin, direction, std::span<RaycastHit>(&found, 1), maxDistance, mask, triggers, false) == 0)
    return false;
  hit = found;
  return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             uint32_t mask, QueryTriggerInteraction triggers) {
  return Ray(*state_, origin, direction, results, maxDistance, mask, triggers, true);
}
