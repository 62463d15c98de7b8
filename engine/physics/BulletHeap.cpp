#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

// A block: a 16-byte header (its size class, the next parked block), then what Bullet gets,
// 16-byte aligned as malloc's are.
struct Header {
  uint32_t sizeClass;
  uint32_t unused;
  Header* next;
};
static_assert(sizeof(Header) == 16);

constexpr std::size_t SMALL_STEP = 16;    // classes every 16 bytes up to SMALL_LIMIT
constexpr std::size_t SMALL_LIMIT = 1024;
constexpr int SMALL_CLASSES = static_cast<int>(SMALL_LIMIT / SMALL_STEP);
constexpr int LARGE_CLASSES = 7;          // then powers of two, 2 KiB to 128 KiB
constexpr int CLASSES = SMALL_CLASSES + LARGE_CLASSES;
constexpr uint32_t DIRECT = UINT32_MAX;   // a large block, back to the C library when freed

// Trivially destructible, so blocks freed while the program ends find it intact.
struct Heap {
  std::atomic_flag lock;
  Header* parked[CLASSES];
  std::size_t live;
  std::size_t parkedCount;
};
Heap heap{};

class Guard {
 public:
  Guard() {
    while (heap.lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Guard() { heap.lock.clear(std::memory_order_release); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

uint32_t ClassOf(std::size_t size) {
  if (size <= SMALL_LIMIT) return static_cast<uint32_t>(size == 0 ? 0 : (size - 1) / SMALL_STEP);
  std::size_t capacity = SMALL_LIMIT * 2;
  for (int k = 0; k < LARGE_CLASSES; ++k, capacity *= 2) {
    if (size <= capacity) return static_cast<uint32_t>(SMALL_CLASSES + k);
  }
  return DIRECT;
}

std::size_t CapacityOf(uint32_t sizeClass) {
  if (sizeClass < static_cast<uint32_t>(SMALL_CLASSES)) return (sizeClass + 1) * SMALL_STEP;
  return SMALL_LIMIT * 2 << (sizeClass - static_cast<uint32_t>(SMALL_CLASSES));
}

void* Allocate(std::size_t size) {
  const uint32_t sizeClass = ClassOf(size);
  const std::size_t capacity = sizeClass == DIRECT ? size : CapacityOf(sizeClass);
  Header* h = nullptr;
  {
    Guard guard;
    ++heap.live;
    if (sizeClass != DIRECT && heap.parked[sizeClass]) {
      h = heap.parked[sizeClass];
      heap.parked[sizeClass] = h->next;
      --heap.parkedCount;
    }
  }
  if (!h) {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!h) {
      Guard guard;
      --heap.live;
      return nullptr;
    }
    h->sizeClass = sizeClass;
  }
  h->next = nullptr;
  ASAN_UNPOISON_MEMORY_REGION(h + 1, capacity);
  return h + 1;
}

void Free(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  Guard guard;
  --heap.live;
  if (h->sizeClass == DIRECT) {
    std::free(h);
    return;
  }
  ASAN_POISON_MEMORY_REGION(h + 1, CapacityOf(h->sizeClass));
  h->next = heap.parked[h->sizeClass];
  heap.parked[h->sizeClass] = h;
  ++heap.parkedCount;
}

}  // namespace

namespace BulletHeap {

void Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Free);
    return true;
  }();
  (void)installed;
}

std::size_t LiveBlocks() {
  Guard guard;
  return heap.live;
}

std::size_t ParkedBlocks() {
  Guard guard;
  return heap.parkedCount;
}

}  // namespace BulletHeap
