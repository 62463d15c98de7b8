#pragma once
// Moves its node back and forth between its first local position p1 and p1 + moveDelta,
// shaped by moveCurve. With pingPong the phase is a triangle wave 0 -> 1 -> 0 every
// 2 x duration; otherwise it saws 0 -> 1 every duration.
#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/Reflector.h"

class Mover : public Behaviour {
 public:
  Vector3 moveDelta{};  // local
  AnimationCurve moveCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float duration = 1.0f;  // seconds [Limit: > 0]
  float delay = 0.0f;     // seconds
  bool randomStart = false;
  bool pingPong = true;
  Vector3 p1{};
  Vector3 p2{};
  float startTime = 0.0f;

  // The phase in [0, 1] of `a` periods of `duration` since the start.
  static float Phase(float a, bool pingPong);

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<Mover>& r) {
    r.Field("moveDelta", &Mover::moveDelta)
        .Field("moveCurve", &Mover::moveCurve)
        .Field("duration", &Mover::duration)
        .Field("delay", &Mover::delay)
        .Field("randomStart", &Mover::randomStart)
        .Field("pingPong", &Mover::pingPong);
  }
};
