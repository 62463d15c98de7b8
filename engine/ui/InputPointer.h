#pragma once
// The first touch of the platform input as the event system's pointer.
#include "engine/ui/PointerInput.h"

class InputPointer final : public PointerInput {
 public:
  PointerState FirstPointer() const override;
};
