#pragma once
// An invisible surface that catches every touch the raycast brings to its rectangle.
#include "engine/ui/InvisibleGraphic.h"

namespace Toolkit {

class UITouchable : public InvisibleGraphic {
 public:
  static void Reflect(Reflector<UITouchable>&) {}
};

}  // namespace Toolkit
