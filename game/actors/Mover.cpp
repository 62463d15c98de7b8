/*
 * Start fixes both endpoints and the start time; Update then turns elapsed time into a phase, a
 * curve value and a blended local position.
 */
#include "game/actors/Mover.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

float Mover::Phase(float a, bool pingPong) {
  if (pingPong) {
    float m = std::fmod(a, 2.0f);
    // A random start can lie ahead of the clock, making a negative: -0.5 becomes 1.5 here, which
    // gives phase 0.5.
    if (m < 0.0f) m += 2.0f;
    return 1.0f - std::fabs(m - 1.0f);
  }
  return std::fmod(a, 1.0f);
}

void Mover::Start() {
  p1 = transform().LocalPosition();
  p2 = p1 + moveDelta;
  startTime = Time::time - delay;
  if (randomStart) startTime += static_cast<float>(Random::Shared().NextDouble()) * 2.0f * duration;
}

void Mover::Update() {
  float a = duration > 0.0f ? (Time::time - startTime) / duration : 0.0f;
  float f = Mathf::Clamp01(moveCurve.Evaluate(Phase(a, pingPong)));
  transform().SetLocalPosition(p1 + (p2 - p1) * f);
}
