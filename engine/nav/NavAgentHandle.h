#pragma once
// An agent's slot in the navigation system; a stale handle (slot reused, or the system
// gone) resolves to nothing.
#include <cstdint>

struct NavAgentHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  uint32_t system = 0;  // serial of the system that gave it out

  bool IsSet() const { return index != UINT32_MAX; }
};
