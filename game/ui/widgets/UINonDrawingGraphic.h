#pragma once
// A graphic that draws nothing and costs no rebuild, but still takes part in the raycast
// over its rectangle like any graphic.
#include "engine/ui/Graphic.h"

namespace Toolkit {

class UINonDrawingGraphic : public Graphic {
 public:
  void PopulateMesh(UiMesh& /*mesh*/, const UiDrawContext& /*ctx*/) override {}

  static void Reflect(Reflector<UINonDrawingGraphic>&) {}
};

}  // namespace Toolkit
