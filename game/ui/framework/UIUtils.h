#pragma once
// Interface helpers the touch input and the screens share. Main thread.
#include "engine/core/math/Vector2.h"

namespace Toolkit::UIUtils {

// Whether a screen point (pixels, lower-left origin) lies over interface that keeps
// touches from the game: walking the raycast's hits nearest first, a hit node with a
// button or an UIInputBlocker blocks. A plain image does not.
bool IsInputBlocked(Vector2 inputPos);

}  // namespace Toolkit::UIUtils
