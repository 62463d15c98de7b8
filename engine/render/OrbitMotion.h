#pragma once
// Moves its node round a horizontal circle about where it started, bobbing up and down:
// drives trails and effects in test scenes and previews.
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/data/Reflector.h"

class OrbitMotion : public Behaviour {
 public:
  float radius = 2.0f;
  float turnsPerSecond = 0.5f;
  float bobHeight = 0.3f;

  void Start() override { centre_ = transform().LocalPosition(); }
  void Update() override {
    const float a = Time::time * turnsPerSecond * 6.2831853f;
    transform().SetLocalPosition(centre_ + Vector3{std::cos(a) * radius, std::sin(a * 2.0f) * bobHeight, std::sin(a) * radius});
  }
  static void Reflect(Reflector<OrbitMotion>& r) {
    r.Field("radius", &OrbitMotion::radius)
        .Field("turnsPerSecond", &OrbitMotion::turnsPerSecond)
        .Field("bobHeight", &OrbitMotion::bobHeight);
  }

 private:
  Vector3 centre_{};
};
