#pragma once
// Recent nearest-polygon answers of the navigation system, keyed by mesh generation, so a
// rebuilt mesh never answers from here. Internal to engine/nav.
#include <DetourNavMesh.h>

#include <array>
#include <cstdint>

#include "engine/core/math/Vector3.h"

// Every enemy of a frame asks for the same target, and a warp right after sampling asks for
// the point just found; both are answered from here without a search.
class NavNearestMemo {
 public:
  bool Find(uint32_t generation, Vector3 point, Vector3 ext, dtPolyRef& ref, float* nearest) const {
    for (const Entry& e : entries_) {
      if (e.generation != generation || !(e.point == point) || !(e.onMesh || e.ext == ext)) continue;
      ref = e.ref;
      nearest[0] = e.nearest.x;
      nearest[1] = e.nearest.y;
      nearest[2] = e.nearest.z;
      return true;
    }
    return false;
  }
  // onMesh: `point` lies on polygon `ref` itself, so any box around it gives the same answer.
  void Add(uint32_t generation, Vector3 point, Vector3 ext, dtPolyRef ref, Vector3 nearest, bool onMesh) {
    entries_[next_] = {generation, point, ext, ref, nearest, onMesh};
    next_ = (next_ + 1) % entries_.size();
  }
  void Clear() { entries_ = {}; }

 private:
  struct Entry {
    uint32_t generation = 0;  // 0 never matches: no mesh has it
    Vector3 point{};
    Vector3 ext{};
    dtPolyRef ref = 0;
    Vector3 nearest{};
    bool onMesh = false;
  };
  std::array<Entry, 8> entries_{};
  std::size_t next_ = 0;
};
