#pragma once
// One finger on the screen (or the mouse acting as one), as seen in the current frame.
#include "engine/core/math/Vector2.h"

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELLED };

struct Touch {
  int fingerId = 0;
  Vector2 position{};       // pixels, origin bottom left
  Vector2 deltaPosition{};  // since last frame
  TouchPhase phase = TouchPhase::BEGAN;
  float deltaTime = 0.0f;   // since the last change of position
  int tapCount = 1;
};
