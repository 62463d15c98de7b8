#pragma once
// Whether a screen point lies over interface that keeps touches from the game: any button
// under it. Nearest hit first, as the interface's raycast orders them. Main thread.
#include "engine/core/math/Vector2.h"

namespace UIUtils {
bool IsInputBlocked(Vector2 inputPos);
}  // namespace UIUtils
