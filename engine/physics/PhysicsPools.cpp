// The room made between steps, never from inside Bullet's, for what the next steps may take:
// Bullet's contact pools, the solver's arrays, Bullet's other lists and heap blocks, and the
// contact tracker's lists.
#include <algorithm>
#include <array>
#include <bit>

#include "engine/physics/BulletHeap.h"
#include "engine/physics/PhysicsWorldState.h"

namespace {

// Room in Bullet's heap for what a step and the objects joining the world may take: a proxy with its two tree nodes (its leaf and the branch above it), the object
// itself and a shape for each of `spare` more objects; the island lists growing to `objects`
// bodies and `pairs` touching pairs; the lists of each compound's pairs.
void ReserveBulletBlocks(const PhysicsWorldState& s, int spare, int objects, int pairs) {
  std::array<BulletHeap::Need, 256> needs;
  std::size_t n = 0;
  auto add = [&](std::size_t size, std::size_t count) {
    if (n < needs.size()) needs[n++] = {size, count};
  };
  const auto more = static_cast<std::size_t>(spare);
  add(sizeof(btDbvtProxy), more);
  add(sizeof(btDbvtNode), 2 * more);
  add(sizeof(btRigidBody), more);
  add(sizeof(btCollisionObject), more);
  add(std::max({sizeof(btSphereShape), sizeof(btCapsuleShape), sizeof(btBoxShape)}), more);  // one size class
  // Bullet's islands and the solver's batches of them: a list of bodies and one of manifolds each.
  auto grow = [&](int elements) {
    n += BulletHeap::GrowthNeeds(sizeof(void*), static_cast<std::size_t>(elements), 2,
                                 std::span(needs).subspan(n));
  };
  grow(objects);
  grow(pairs);
  // A pair with a compound keeps an algorithm slot per child and a short list of manifolds:
  // each compound's share of the pairs, gathered by its number of children.
  constexpr std::size_t MOST_CHILDREN = 128;  // larger compounds are rare: counted one by one
  std::array<std::size_t, MOST_CHILDREN + 1> byChildren{};
  std::size_t compoundPairs = 0;
  const auto share = static_cast<std::size_t>(s.contactsPerObject);
  for (const ObjectRecord& o : s.objects) {
    if (!o.compound || compoundPairs >= static_cast<std::size_t>(pairs)) continue;
    const auto children = static_cast<std::size_t>(o.compound->getNumChildShapes());
    if (children <= MOST_CHILDREN) byChildren[children] += share;
    else add(sizeof(void*) * children, share);
    compoundPairs += share;
  }
  for (std::size_t c = 1; c <= MOST_CHILDREN; ++c) {
    if (byChildren[c]) add(sizeof(void*) * c, byChildren[c]);
  }
  add(2 * sizeof(void*), compoundPairs);
  BulletHeap::Reserve({needs.data(), n});
}

}  // namespace

void PhysicsWorldState::ReservePools() {
  // A touching pair of round shapes seldom holds more than two points. Everything grows with
  // a quarter to spare, so that the few bodies play brings in after the level's build (shots,
  // pickups) find room made for them.
  const int count = static_cast<int>(objects.LiveCount());
  if (count > reservedObjects) {
    reservedObjects = count + count / 4 + 32;
    const int pairs = contactsPerObject * reservedObjects;
    dispatcher->Reserve(pairs);
    solver->Reserve(reservedObjects, 2 * pairs);
    world->Reserve(reservedObjects);  // a predictive contact per body
    world->getSimulationIslandManager()->getUnionFind().allocate(reservedObjects);
    // The stack for walking the broadphase's trees against each other: Bullet starts it at
    // 128 node pairs and doubles it; a crowd's walk stays well within one per object.
    const auto stack = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(128, reservedObjects))));
    for (btDbvt& tree : broadphase->m_sets) tree.m_stkStack.reserve(stack);
    ReserveBulletBlocks(*this, reservedObjects - count, reservedObjects, pairs);
  }
  const std::size_t records = colliders.Size();
  contacts.Reserve(static_cast<std::size_t>(dispatcher->Capacity()), records + records / 4 + 32);
}
