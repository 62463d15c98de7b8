/*
 * Shifts nodes by a random ground-plane offset when they awake, leaving the height alone. The
 * offset is added to the placed local position, so that position is the centre of the area.
 */
#include "game/actors/PlacementRandomizers.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"

namespace {
float Uniform(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Random::Shared().NextDouble());
}
}  // namespace

void CircleRandomizer::Awake() {
  // The square root keeps the draw uniform over the disc's area, not crowded at its centre.
  float r = std::sqrt(Uniform(0.0f, 1.0f));
  float angle = Uniform(0.0f, 2.0f * Mathf::PI);
  transform().SetLocalPosition(transform().LocalPosition() +
                               Vector3{std::cos(angle) * r * randRadius, 0.0f, std::sin(angle) * r * randRadius});
}

void RectRandomizer::Awake() {
  // Halving the sides centres the rectangle: with width 4, a draw of 0.25 gives x = -2 + 4 * 0.25
  // = -1.
  transform().SetLocalPosition(transform().LocalPosition() +
                               Vector3{Uniform(-width * 0.5f, width * 0.5f), 0.0f, Uniform(-height * 0.5f, height * 0.5f)});
}

void Disabler::Disable() { node().SetActive(false); }
