#pragma once
// Critically damped approach of a target, the usual smooth-damp step: no overshoot, about
// 60 % of a sudden jump covered in smoothTime. `velocity` is the caller's state between
// calls.
#include <algorithm>

#include "engine/core/math/Vector3.h"

namespace SmoothDamp {

inline Vector3 Step(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * exp;
  Vector3 output = target + (change + temp) * exp;
  // Never pass the target: a step that would cross it lands on it.
  if (Vector3::Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : Vector3::Zero();
  }
  return output;
}

}  // namespace SmoothDamp
