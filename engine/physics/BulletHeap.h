#pragma once
// Bullet's heap blocks come from free lists by size, kept for the whole process: what a step
// gives back (a pair's collision algorithm and its lists, a proxy's tree node, the predictive
// manifold list) serves the next requests of that size without a trip to the C library, so
// steady play allocates nothing even as pairs come and go. Blocks of more than 128 KiB go
// straight to the C library. Under AddressSanitizer a parked block is poisoned, so a use after
// free is still caught. Internal to the physics module.
#include <cstddef>

namespace BulletHeap {

// Points Bullet's allocator here. Done once, before Bullet allocates anything (the physics
// module does it while the program starts); later calls do nothing.
void Install();

// Blocks handed out, and parked for reuse, for tests and benchmarks.
std::size_t LiveBlocks();
std::size_t ParkedBlocks();

}  // namespace BulletHeap
