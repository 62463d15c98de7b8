/*
 * Places the element through UIUtils, first in Start, which fills an unset rectTransform from its
 * own node, then each LateUpdate while keepAligned holds.
 */
#include "game/ui/screens/UIAlignToWorldPosition.h"

#include "engine/core/Node.h"
#include "game/ui/screens/WorldAlign.h"

void UIAlignToWorldPosition::Start() {
  if (!rectTransform) rectTransform = node().GetComponent<RectTransform>();
  AlignNow();
}

void UIAlignToWorldPosition::LateUpdate() {
  if (keepAligned) AlignNow();
}

void UIAlignToWorldPosition::AlignNow() {
  if (RectTransform* rect = rectTransform.Get()) UIUtils::AlignToWorldPosition(targetPosition, *rect);
}
