#include "engine/nav/NavAgentSlot.h"

namespace {
// Close enough to a corner to turn toward the next one; small beside any agent radius.
constexpr float CORNER_REACHED = 0.1f;
}  // namespace

void NavAgentSlot::ClearPath() {
  hasPath = false;
  cornersTruncated = false;
  pathMesh = 0;
  cornerCount = 0;
  cornerIndex = 0;
  destination = position;
}

void NavAgentSlot::AdvanceCorners() {
  while (hasPath && cornerIndex < cornerCount - 1) {
    const Vector3 c = corners[static_cast<std::size_t>(cornerIndex)];
    const float dx = position.x - c.x;
    const float dz = position.z - c.z;
    // Gone past the corner: beyond the plane through it across the leg's direction.
    const float lx = c.x - legStart.x;
    const float lz = c.z - legStart.z;
    const bool reached = dx * dx + dz * dz <= CORNER_REACHED * CORNER_REACHED;
    const bool passed = dx * lx + dz * lz > 0.0f;
    if (!reached && !passed) break;
    legStart = c;
    ++cornerIndex;
  }
}

float NavAgentSlot::RemainingDistance() const {
  if (!hasPath) return 0.0f;
  const auto i = static_cast<std::size_t>(cornerIndex);
  return Vector3::Distance(position, corners[i]) + lengthAfter[i];
}
