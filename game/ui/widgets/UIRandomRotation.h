#pragma once
// Turns an element to one of `positionsCount` steps of 40 degrees about its z axis on its
// first frame (visual variety; the engine's shared generator). The turn replaces the
// element's own z rotation.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class UIRandomRotation : public Behaviour {
 public:
  int positionsCount = 9;  // [Limit: >= 1]

  void Start() override;

  static void Reflect(Reflector<UIRandomRotation>& r) { r.Field("positionsCount", &UIRandomRotation::positionsCount); }
};
