#pragma once
// Bullet's heap blocks come from free lists by size, kept for the whole process: what a step
// gives back (a pair's collision algorithm and its lists, a proxy's tree node, the predictive
// manifold list) serves the next requests of that size without a trip to the C library. The
// physics world grows the lists between steps for the objects the scene may still add (see
// Reserve), so steady play allocates nothing even as shots and pairs come and go. Blocks of
// more than 128 KiB go straight to the C library. Under AddressSanitizer a parked block is
// poisoned, so a use after free is still caught. Internal to the physics module.
#include <cstddef>
#include <span>

namespace BulletHeap {

// Points Bullet's allocator here. Done once, before Bullet allocates anything (while the
// program starts, ahead of ordinary static objects); later calls do nothing.
void Install();

// Blocks of `size` bytes that must be ready for `count` more requests.
struct Need {
  std::size_t size;
  std::size_t count;
};

// Takes blocks from the C library until every need is met by parked blocks; needs whose
// sizes share a size class add up. Nothing parked is ever given back, so this only grows.
void Reserve(std::span<const Need> needs);

// The needs of `lists` Bullet lists of `elementSize` growing one push at a time from empty to
// `count` elements, their room doubling: a block of each size on the way. Writes at most 32
// needs into `out` (fewer if it is shorter) and answers how many.
std::size_t GrowthNeeds(std::size_t elementSize, std::size_t count, std::size_t lists, std::span<Need> out);

// Blocks handed out, parked for reuse, and taken from the C library, for tests and benchmarks.
std::size_t LiveBlocks();
std::size_t ParkedBlocks();
std::size_t GrownBlocks();

}  // namespace BulletHeap
