#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <sanitizer/asan_interface.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A block: a 16-byte header (its size class, a tag, the next parked block), then what Bullet
// gets, 16-byte aligned as malloc's are. A direct block's header holds what malloc returned.
struct Header {
  uint32_t sizeClass;
  uint32_t tag;
  void* next;
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t TAG = 0x6b6c6268;      // marks our blocks: a foreign one is caught when freed
constexpr std::size_t ALIGNMENT = 16;     // what malloc and our header give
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
  std::size_t parkedCount[CLASSES];
  std::size_t live;
  std::size_t parkedTotal;
  std::size_t grown;
};
Heap heap{};

// Bullet runs on the main thread today; the lock keeps a worker's call safe for the price of
// one uncontended exchange.
class Guard {
 public:
  Guard() {
    while (heap.lock.test_and_set(std::memory_order_acquire)) {
      while (heap.lock.test(std::memory_order_relaxed)) {
      }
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

// Parks a block (the lock held).
void Park(Header* h) {
  ASAN_POISON_MEMORY_REGION(h + 1, CapacityOf(h->sizeClass));
  h->next = heap.parked[h->sizeClass];
  heap.parked[h->sizeClass] = h;
  ++heap.parkedCount[h->sizeClass];
  ++heap.parkedTotal;
}

Header* NewBlock(uint32_t sizeClass) {
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + CapacityOf(sizeClass)));
  if (!h) return nullptr;
  h->sizeClass = sizeClass;
  h->tag = TAG;
  return h;
}

// Past the largest class, or aligned beyond malloc: straight from the C library, the header
// just before what Bullet gets.
void* AllocateDirect(std::size_t size, std::size_t alignment) {
  const std::size_t pad = alignment > ALIGNMENT ? alignment : 0;
  void* raw = std::malloc(sizeof(Header) + pad + size);
  if (!raw) return nullptr;
  auto address = reinterpret_cast<uintptr_t>(raw) + sizeof(Header);
  if (pad) address = (address + alignment - 1) & ~(uintptr_t{alignment} - 1);
  Header* h = reinterpret_cast<Header*>(address) - 1;
  h->sizeClass = DIRECT;
  h->tag = TAG;
  h->next = raw;
  Guard guard;
  ++heap.live;
  ++heap.grown;
  return h + 1;
}

void* Allocate(std::size_t size, int alignment) {
  const uint32_t sizeClass = ClassOf(size);
  if (sizeClass == DIRECT || static_cast<std::size_t>(alignment) > ALIGNMENT) {
    return AllocateDirect(size, static_cast<std::size_t>(alignment));
  }
  Header* h = nullptr;
  {
    Guard guard;
    if ((h = heap.parked[sizeClass]) != nullptr) {
      heap.parked[sizeClass] = static_cast<Header*>(h->next);
      --heap.parkedCount[sizeClass];
      --heap.parkedTotal;
      ++heap.live;
    }
  }
  if (!h) {
    if ((h = NewBlock(sizeClass)) == nullptr) return nullptr;
    Guard guard;
    ++heap.live;
    ++heap.grown;
  }
  ASAN_UNPOISON_MEMORY_REGION(h + 1, CapacityOf(sizeClass));
  h->next = nullptr;
  return h + 1;
}

void Free(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->tag != TAG) {
    // A block from another allocator: parking it would corrupt both heaps.
    std::fputs("BulletHeap: freeing a block it did not hand out\n", stderr);
    std::abort();
  }
  Guard guard;
  --heap.live;
  if (h->sizeClass == DIRECT) {
    std::free(h->next);
    return;
  }
  Park(h);
}

// Ahead of every ordinary static object, so that no block Bullet frees came from another
// allocator, whatever order the program's files start in.
[[gnu::constructor(101)]] void InstallAtStart() { BulletHeap::Install(); }

}  // namespace

namespace BulletHeap {

void Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustomAligned(Allocate, Free);
    return true;
  }();
  (void)installed;
}

void Reserve(std::span<const Need> needs) {
  std::array<std::size_t, CLASSES> wanted{};
  for (const Need& n : needs) {
    const uint32_t sizeClass = ClassOf(n.size);
    if (sizeClass != DIRECT) wanted[sizeClass] += n.count;
  }
  for (uint32_t c = 0; c < static_cast<uint32_t>(CLASSES); ++c) {
    std::size_t missing = 0;
    {
      Guard guard;
      if (wanted[c] > heap.parkedCount[c]) missing = wanted[c] - heap.parkedCount[c];
    }
    for (; missing > 0; --missing) {
      Header* h = NewBlock(c);
      if (!h) return;  // out of memory: play falls back on growing as it goes
      Guard guard;
      ++heap.grown;
      Park(h);
    }
  }
}

std::size_t GrowthNeeds(std::size_t elementSize, std::size_t count, std::size_t lists, std::span<Need> out) {
  std::size_t written = 0;
  for (std::size_t room = 1; written < out.size(); room *= 2) {
    const std::size_t size = room * elementSize;
    if (ClassOf(size) == DIRECT) break;  // never parked: the C library serves these
    out[written++] = {size, lists};
    if (room >= count) break;
  }
  return written;
}

std::size_t LiveBlocks() {
  Guard guard;
  return heap.live;
}

std::size_t ParkedBlocks() {
  Guard guard;
  return heap.parkedTotal;
}

std::size_t GrownBlocks() {
  Guard guard;
  return heap.grown;
}

}  // namespace BulletHeap
