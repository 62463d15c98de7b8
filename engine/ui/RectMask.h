#pragma once
// Clips the drawing and the raycasts of everything below its node to its rectangle
// (scroll lists, gauges that reveal). Masks nest: the clip is their common part.
#include "engine/core/Component.h"
#include "engine/data/Reflector.h"

class RectMask : public Component {
 public:
  static void Reflect(Reflector<RectMask>&) {}
};
