#pragma once
// Random offsets applied once on creation, from the engine's shared generator (visual
// variation, not the level's seeded draws).
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Adds a point drawn uniformly inside a disc of randRadius on the ground plane.
class CircleRandomizer : public Behaviour {
 public:
  float randRadius = 1.0f;

  void Awake() override;

  static void Reflect(Reflector<CircleRandomizer>& r) { r.Field("randRadius", &CircleRandomizer::randRadius); }
};

// Adds a point drawn uniformly inside a width x height rectangle on the ground plane.
class RectRandomizer : public Behaviour {
 public:
  float width = 1.0f;
  float height = 1.0f;

  void Awake() override;

  static void Reflect(Reflector<RectRandomizer>& r) {
    r.Field("width", &RectRandomizer::width).Field("height", &RectRandomizer::height);
  }
};

// Deactivates its node when told to (designer-wired or animation events).
class Disabler : public Behaviour {
 public:
  void Disable();

  static void Reflect(Reflector<Disabler>&) {}
};
