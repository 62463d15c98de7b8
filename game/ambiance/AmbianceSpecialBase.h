#pragma once
// Base of the objects that take a special material of the current theme: they apply it
// on their first frame (when autoApply) and the shared copy changes with the theme.
#include "engine/core/Behaviour.h"

namespace Ambiance {

class AmbianceSpecialBase : public Behaviour {
 public:
  bool autoApply = true;

  virtual void Apply() {}
  void Start() override {
    if (autoApply) Apply();
  }
};

}  // namespace Ambiance
