#pragma once
// A hint that the memory at `p` is read soon. Loops over a crowd's scattered objects ask a few
// entries ahead, so that fetching the next ones overlaps the work on this one.
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

// The first `bytes` of an object, a cache line at a time.
inline void PrefetchObject(const void* p, unsigned bytes) {
  const auto* c = static_cast<const char*>(p);
  for (unsigned at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
}
