#pragma once
// Keeps its node turned like the main camera (billboards: labels, sprites over characters).
#include "engine/core/Behaviour.h"

namespace Toolkit {

class FacingCamera : public Behaviour {
 public:
  void Update() override;
};

}  // namespace Toolkit
