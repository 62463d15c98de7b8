#pragma once
// For tests: the auto-rotation setting answers `enabled`.
#include "engine/platform/AutoRotationSetting.h"

class ScriptedAutoRotation final : public AutoRotationSetting {
 public:
  bool enabled = false;
  bool IsAutoRotationEnabled() override { return enabled; }
};
