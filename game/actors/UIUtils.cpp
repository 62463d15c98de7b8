#include "game/actors/UIUtils.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRaycaster.h"

namespace UIUtils {

bool IsInputBlocked(Vector2 inputPos) {
  // Kept between calls so the per-frame touch test allocates once.
  static std::vector<RaycastResult> hits;
  UiRaycaster::RaycastAll(inputPos, hits);
  for (const RaycastResult& hit : hits) {
    if (hit.node && hit.node->GetComponent<Button>()) return true;
  }
  return false;
}

}  // namespace UIUtils
