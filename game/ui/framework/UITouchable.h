#pragma once
// An invisible surface that catches every touch the raycast brings to its rectangle.
#include "engine/ui/Graphic.h"

namespace Toolkit {

class UITouchable : public Graphic {
 public:
  void PopulateMesh(UiMesh& /*mesh*/, const UiDrawContext& /*ctx*/) override {}
  bool HitTest(Vector2 /*local*/) const override { return true; }

  static void Reflect(Reflector<UITouchable>&) {}
};

}  // namespace Toolkit
