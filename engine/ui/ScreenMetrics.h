#pragma once
// The screen size the user interface lays out for, in pixels.
#include "engine/core/math/Vector2.h"

namespace ScreenMetrics {
Vector2 Size();
}
