/*
 * Pairs an origin with a direction normalised on construction, so that GetPoint measures true
 * distance along the line.
 */
#pragma once
#include "engine/core/math/Vector3.h"

// A half-line: origin and unit direction.
struct Ray {
  Vector3 origin{};
  Vector3 direction = Vector3::Forward();

  constexpr Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
