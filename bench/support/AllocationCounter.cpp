/*
 * Replaces the C allocation functions for the whole process so that requests can be counted. Each
 * allocating entry point passes through Count, which bumps a shared counter and calls the observer
 * if one is set, before the C library does the work. Requests are therefore counted even if they
 * then fail, and frees are not subtracted.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// Every heap allocation of the process goes through these: the program's own operator new
// (libstdc++'s calls malloc), Bullet's aligned allocator and any library's malloc or
// calloc. Each forwards to the C library's implementation under its internal name.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<long long> allocations{0};
std::atomic<AllocationObserver> observer{nullptr};
void Count() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // The observer runs inside the allocating call, so an allocation of its own would enter Count
  // again.
  if (AllocationObserver o = observer.load(std::memory_order_relaxed)) o();
}
}  // namespace

long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
void SetAllocationObserver(AllocationObserver o) { observer.store(o, std::memory_order_relaxed); }

extern "C" {
void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  // Counts one request even when the block is resized in place.
  Count();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  // Alignment must be a power of two no smaller than a pointer: 24 & 23 is 16, so 24 is refused,
  // uncounted.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  Count();
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  Count();
  return __libc_pvalloc(size);
}
void free(void* p) noexcept { __libc_free(p); }
}
