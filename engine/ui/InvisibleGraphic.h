#pragma once
// A graphic that draws nothing and still catches raycasts over its rectangle: touch
// surfaces and blockers.
#include "engine/ui/Graphic.h"

class InvisibleGraphic : public Graphic {
 public:
  static void Reflect(Reflector<InvisibleGraphic>&) {}
};
