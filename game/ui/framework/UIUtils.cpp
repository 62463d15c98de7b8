#include "game/ui/framework/UIUtils.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRaycaster.h"
#include "game/ui/framework/UIInputBlocker.h"

namespace Toolkit::UIUtils {

bool IsInputBlocked(Vector2 inputPos) {
  // Kept between calls so the per-frame touch test allocates once.
  static std::vector<RaycastResult> hits;
  UiRaycaster::RaycastAll(inputPos, hits);
  for (const RaycastResult& hit : hits) {
    if (!hit.node) continue;
    if (hit.node->GetComponent<Button>() || hit.node->GetComponent<UIInputBlocker>()) return true;
  }
  return false;
}

}  // namespace Toolkit::UIUtils
