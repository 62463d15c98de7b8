#pragma once
// The first touch of the platform input as the event system's pointer.
#include "engine/ui/PointerSource.h"

class InputPointerSource final : public PointerSource {
 public:
  PointerState FirstPointer() const override;
};
