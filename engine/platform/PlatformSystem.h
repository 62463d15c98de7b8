#pragma once
// Gives the platform services their turn in the frame: at the start of every frame the
// publisher SDK moves its clock and delivers completions asked for in earlier frames,
// so game code sees them on the main thread, before Update.
#include "engine/core/EngineSystem.h"

class PlatformSystem final : public EngineSystem {
 public:
  void BeginFrame() override;
};
