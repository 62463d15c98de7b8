/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on behaviours. Collect filters
 * the manifolds into one sorted list of touching pairs, merges it with the previous step's list
 * and queues the differences as events; Dispatch then delivers them to both sides. Events hold Ref
 * handles and copied contact points, because callbacks may switch off or destroy colliders while
 * the queue is being walked. Collect empties the queue before filling it, so Dispatch has to run
 * before the next Collect.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldState.h"

namespace {

// Contacts within this distance count as touching, as a small contact offset does elsewhere;
// triggers need a true overlap.
constexpr float COLLISION_OFFSET = 0.01f;

// Finds the collider record behind a Bullet object, or -1 when an index is out of range. For a
// compound the child index picks the record.
int ColliderOf(const PhysicsWorldState& s, const btCollisionObject* o, int childIndex) {
  int index = o->getUserIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= s.objects.Size()) return -1;
  const ObjectRecord& r = s.objects[index];
  if (r.compound) {
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= r.children.size()) return -1;
    return r.children[static_cast<std::size_t>(childIndex)];
  }
  return r.collider;
}

// Disabled components count too, so switching one on or off leaves the cached answer valid;
// Deliver checks the state at call time.
bool NodeHas(const Node& n, uint8_t hook) {
  for (const auto& c : n.Components()) {
    if (c->HookBits() & hook) return true;
  }
  return false;
}

// Only behaviours whose type has the hook hear of it (the hook bits belong to behaviours).
template <class Hook>
void Deliver(Collider& self, uint8_t bit, Hook&& hook) {
  Ref<Collider> guard(&self);
  Node* nodes[2] = {&self.node(), nullptr};
  // A body on an ancestor hears of its child colliders' contacts as well; when it shares the
  // collider's node, that node is visited once.
  if (RigidBody* body = self.AttachedRigidbody(); body && &body->node() != &self.node()) nodes[1] = &body->node();
  for (Node* n : nodes) {
    if (!n) continue;
    for (std::size_t i = 0; i < n->Components().size(); ++i) {
      if (!guard) return;
      Component* c = n->Components()[i].get();
      if ((c->HookBits() & bit) == 0) continue;
      auto* b = static_cast<Behaviour*>(c);
      // Tested just before each call, since an earlier hook may have disabled this behaviour.
      if (b->IsActiveAndEnabled()) hook(*b);
    }
  }
}

}  // namespace

void ContactTracker::Collect(PhysicsWorldState& s) {
  current_.clear();
  // A new epoch outdates every cached answer at once, without touching the entries.
  if (seenComponents_ != Node::ComponentsVersion() || seenOwners_ != s.ownerChanges) {
    seenComponents_ = Node::ComponentsVersion();
    seenOwners_ = s.ownerChanges;
    // Past 2^31 epochs start again, forgetting every entry.
    if (++epoch_ >= (1u << 31)) {
      // An entry keeps its epoch in 31 bits. Epoch 0 is never current, so zeroed entries read as
      // stale.
      epoch_ = 1;
      std::fill(listening_.begin(), listening_.end(), 0u);
    }
  }
  btDispatcher& d = *s.dispatcher;
  const int count = d.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    // A crowd's manifolds and their objects lie scattered: asked for a few ahead.
    if (i + 4 < count) {
      const btPersistentManifold* ahead = d.getManifoldByIndexInternal(i + 4);
      Prefetch(ahead);
      Prefetch(&ahead->getContactPoint(0));
    }
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Flags of both objects are joined: one trigger makes the pair a trigger pair, one dynamic
    // body is enough for a collision.
    const int flags = o0->getUserIndex3() | o1->getUserIndex3();
    const bool trigger = (flags & CONTACT_TRIGGER) != 0;
    // Collisions are reported when a dynamic body takes part; kinematic bodies only sweep.
    if (!trigger && (flags & CONTACT_DYNAMIC) == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    int c0 = o0->getUserIndex2();
    int c1 = o1->getUserIndex2();
    if (c0 < 0) c0 = ColliderOf(s, o0, first.m_index0);
    if (c1 < 0) c1 = ColliderOf(s, o1, first.m_index1);
    if (c0 < 0 || c1 < 0 || c0 == c1) continue;
    // Checked before the distances to skip unheard pairs early. A first listener added in
    // mid-contact makes the pair look new, so it still gets an enter.
    if (!trigger && !ListensToCollisions(s, c0) && !ListensToCollisions(s, c1)) continue;
    // A gap of 0.005 touches for a collision but not for a trigger.
    const float limit = trigger ? 0.0f : COLLISION_OFFSET;
    bool touching = false;
    for (int p = 0; p < n && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= limit;
    if (!touching) continue;
    // Records 7 and 3 are stored as a = 3, b = 7 with flipped set, so the pair matches itself next
    // step whichever object Bullet puts first.
    Pair pair{PairKey(static_cast<uint32_t>(c0), static_cast<uint32_t>(c1)),
              std::min(c0, c1), std::max(c0, c1), trigger ? TRIGGER : COLLISION, c0 > c1, m};
    current_.push_back(pair);
  }
  SortByKey(s.colliders.Size());
  // Sorting has put repeats of a pair side by side, as unique needs; the first one stays.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());

  events_.clear();
  std::size_t i = 0, j = 0;
  // Merges two lists in key order. With 3-7 and 4-5 before, and 3-7 and 4-9 now, 3-7 continues,
  // 4-5 exits and 4-9 enters. A continuing collision queues nothing.
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
      const Pair& p = current_[i++];
      Queue(s, p, p.kind == TRIGGER ? TRIGGER_ENTER : COLLISION_ENTER);
    } else if (i == current_.size() || previous_[j].key < current_[i].key) {
      const Pair& p = previous_[j++];
      Queue(s, p, p.kind == TRIGGER ? TRIGGER_EXIT : COLLISION_EXIT);
    } else {
      const Pair& p = current_[i++];
      ++j;
      if (p.kind == TRIGGER) Queue(s, p, TRIGGER_STAY);
    }
  }
  std::swap(previous_, current_);
}

bool ContactTracker::ListensToCollisions(const PhysicsWorldState& s, int record) {
  const auto at = static_cast<std::size_t>(record);
  if (at >= listening_.size()) listening_.resize(at + 1, 0);  // Reserve makes room before each step
  uint32_t& entry = listening_[at];
  // In epoch 5 a listening record stores (5 << 1) | 1 = 11; any other epoch in the upper bits
  // means the answer must be found again.
  if ((entry >> 1) != epoch_) {
    const ColliderRecord& r = s.colliders[record];
    const bool listens = NodeHas(*r.node, HOOK_COLLISION) ||
                         (r.body && &r.body->node() != r.node && NodeHas(r.body->node(), HOOK_COLLISION));
    entry = (epoch_ << 1) | (listens ? 1u : 0u);
  }
  return (entry & 1u) != 0;
}

void ContactTracker::SortByKey(std::size_t colliderCount) {
  // A crowd touches in thousands of pairs a step, and a comparison sort of them was most of
  // the tracker's time: two stable counting passes over the collider records (larger index,
  // then smaller) put them in key order in linear time. Few pairs among many colliders sort
  // the ordinary way.
  if (current_.size() < 32 || current_.size() * 4 < colliderCount) {
    std::sort(current_.begin(), current_.end());
    return;
  }
  auto pass = [this, colliderCount](const std::vector<Pair>& from, std::vector<Pair>& to, int Pair::*record) {
    counts_.assign(colliderCount + 1, 0);
    // Counting one slot up makes the running sum give each record's first position: records 2, 0,
    // 2 of three give 0, 1, 0, 2, then 0, 1, 1, 3, so record 2 starts at 1.
    for (const Pair& p : from) ++counts_[static_cast<std::size_t>(p.*record) + 1];
    for (std::size_t i = 1; i < counts_.size(); ++i) counts_[i] += counts_[i - 1];
    to.resize(from.size());
    for (const Pair& p : from) to[static_cast<std::size_t>(counts_[static_cast<std::size_t>(p.*record)]++)] = p;
  };
  // The order matters: the second pass is stable, so pairs with equal a keep their order by b. The
  // result ends up back in current_.
  pass(current_, sorting_, &Pair::b);
  pass(sorting_, current_, &Pair::a);
}

void ContactTracker::Queue(PhysicsWorldState& s, const Pair& p, EventType type) {
  Event e{};
  e.type = type;
  const ColliderRecord& ra = s.colliders[p.a];
  const ColliderRecord& rb = s.colliders[p.b];
  e.a = ra.collider;
  e.b = rb.collider;
  // Only an enter reads the manifold, as its pair comes from this step. An exit's pair is from the
  // last step, and its manifold may be gone.
  if (type == COLLISION_ENTER) {
    const auto* m = static_cast<const btPersistentManifold*>(p.manifold);
    // Bullet's normal on the second object points toward the first.
    const float sign = p.flipped ? -1.0f : 1.0f;
    for (int k = 0; k < m->getNumContacts() && e.pointCount < 4; ++k) {
      const btManifoldPoint& mp = m->getContactPoint(k);
      e.points[static_cast<std::size_t>(e.pointCount++)] = {
          FromBt((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f), FromBt(mp.m_normalWorldOnB) * sign,
          mp.getDistance()};
    }
    Vector3 va = ra.body ? ra.body->Velocity() : Vector3{};
    Vector3 vb = rb.body ? rb.body->Velocity() : Vector3{};
    e.relativeVelocity = vb - va;
  }
  events_.push_back(e);
}

bool ContactTracker::StillIn(const Event& e) {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  return a && b && a->IsInWorld() && b->IsInWorld();
}

void ContactTracker::Dispatch() {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    // A collider switched off by an earlier callback has left its pairs.
    if (!a || !b || !a->IsInWorld() || !b->IsInWorld()) continue;
    switch (e.type) {
      case TRIGGER_ENTER:
        Deliver(*a, HOOK_TRIGGER, [b](Behaviour& h) { h.OnTriggerEnter(*b); });
        // The first side's hooks may have removed either collider, so both are checked again
        // before the second side hears.
        if (StillIn(e)) Deliver(*b, HOOK_TRIGGER, [a](Behaviour& h) { h.OnTriggerEnter(*a); });
        break;
      case TRIGGER_STAY:
        Deliver(*a, HOOK_TRIGGER, [b](Behaviour& h) { h.OnTriggerStay(*b); });
        if (StillIn(e)) Deliver(*b, HOOK_TRIGGER, [a](Behaviour& h) { h.OnTriggerStay(*a); });
        break;
      case TRIGGER_EXIT:
        Deliver(*a, HOOK_TRIGGER, [b](Behaviour& h) { h.OnTriggerExit(*b); });
        if (StillIn(e)) Deliver(*b, HOOK_TRIGGER, [a](Behaviour& h) { h.OnTriggerExit(*a); });
        break;
      case COLLISION_ENTER:
      case COLLISION_EXIT: {
        const bool enter = e.type == COLLISION_ENTER;
        for (int side = 0; side < 2; ++side) {
          Collider* self = side == 0 ? e.a.Get() : e.b.Get();
          Collider* other = side == 0 ? e.b.Get() : e.a.Get();
          if (!StillIn(e)) break;
          Collision c;
          c.collider = other;
          c.rigidbody = other->AttachedRigidbody();
          c.thisCollider = self;
          // Stored values are seen from a. If a falls at (0, -3, 0) onto a static b, a receives
          // (0, 3, 0) and b receives (0, -3, 0); normals turn the same way.
          const float sign = side == 0 ? 1.0f : -1.0f;
          c.relativeVelocity = e.relativeVelocity * sign;
          c.contactCount = e.pointCount;
          for (int k = 0; k < e.pointCount; ++k) {
            const Point& p = e.points[static_cast<std::size_t>(k)];
            c.contacts[static_cast<std::size_t>(k)] = {p.point, p.normal * sign, p.separation, self, other};
          }
          Deliver(*self, HOOK_COLLISION, [&c, enter](Behaviour& h) { enter ? h.OnCollisionEnter(c) : h.OnCollisionExit(c); });
        }
        break;
      }
    }
  }
  events_.clear();
}

// Keeps the next Collect from queuing an exit through a record the collider has left. Queued
// events stay, and Dispatch skips them once the collider is out of the world.
void ContactTracker::ForgetCollider(int record) {
  std::erase_if(previous_, [record](const Pair& p) { return p.a == record || p.b == record; });
}

void ContactTracker::Reserve(std::size_t pairs, std::size_t colliders) {
  if (current_.capacity() < pairs) {
    current_.reserve(pairs);
    previous_.reserve(pairs);
    sorting_.reserve(pairs);
    events_.reserve(pairs);
  }
  // One slot more than the records, for the shifted counts in SortByKey.
  if (counts_.capacity() < colliders + 1) counts_.reserve(colliders + 1);
  // Resized, not just reserved, because ListensToCollisions tests the size; the new zeros read as
  // stale.
  if (listening_.size() < colliders) listening_.resize(colliders, 0);
}

// No exits follow, since the next Collect has no earlier pairs to compare with.
void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
  sorting_.clear();
  events_.clear();
}
