#pragma once
// Trigger overlaps and collision contacts between steps. After Bullet's step, Collect reads
// the dispatcher's manifolds into this step's pair list, compares it with the last step's and
// queues enter/stay/exit events; Dispatch then calls the behaviours. Nothing here runs inside
// a Bullet callback, and both lists keep their capacity, so a steady scene allocates nothing.
// Internal to the physics module.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

class Collider;
struct PhysicsWorldState;

class ContactTracker {
 public:
  void Collect(PhysicsWorldState& s);
  void Dispatch();
  // Drops every pair of a collider leaving the world, without events.
  void ForgetCollider(int record);
  void Clear();
  // Room for `pairs` touching pairs among `colliders` collider records, made between steps.
  void Reserve(std::size_t pairs, std::size_t colliders);
  int PairCount() const { return static_cast<int>(previous_.size()); }

 private:
  enum Kind : uint8_t { TRIGGER, COLLISION };
  enum EventType : uint8_t { TRIGGER_ENTER, TRIGGER_STAY, TRIGGER_EXIT, COLLISION_ENTER, COLLISION_EXIT };
  struct Pair {
    uint64_t key;
    int a, b;  // collider records, a < b
    Kind kind;
    bool flipped;  // the manifold's first object is b's
    const void* manifold;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  struct Point {
    Vector3 point, normal;  // normal from b toward a
    float separation;
  };
  struct Event {
    EventType type;
    Ref<Collider> a, b;
    Vector3 relativeVelocity;  // b's body velocity minus a's
    int pointCount;
    std::array<Point, 4> points;
  };

  // Puts current_ in key order (a pair met in several manifolds keeps any one first).
  void SortByKey(std::size_t colliderCount);
  void Queue(PhysicsWorldState& s, const Pair& p, EventType type);
  // A collision pair is tracked only when a behaviour on either side would hear of it.
  bool ListensToCollisions(const PhysicsWorldState& s, int record);
  static bool StillIn(const Event& e);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> sorting_;  // the counting sort's other half
  std::vector<int> counts_;    // by collider record
  std::vector<Event> events_;
  // By collider record: whether a behaviour of its node or its body's node has a collision
  // hook, found in epoch `entry >> 1` (low bit). A new epoch starts when a component joined
  // or left a node or a record was made or changed body. Four bytes a record, apart from the
  // records, so that a crowd's pairs read little.
  std::vector<uint32_t> listening_;
  uint32_t epoch_ = 1;
  uint64_t seenComponents_ = ~uint64_t{0};
  uint64_t seenOwners_ = ~uint64_t{0};
};
