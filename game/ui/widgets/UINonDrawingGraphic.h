#pragma once
// A graphic that draws nothing and costs no rebuild, but still takes part in the raycast
// over its rectangle like any graphic.
#include "engine/ui/InvisibleGraphic.h"

namespace Toolkit {

class UINonDrawingGraphic : public InvisibleGraphic {
 public:
  static void Reflect(Reflector<UINonDrawingGraphic>&) {}
};

}  // namespace Toolkit
