/*
 * Places the element over the target's transform, resolving both references anew on each
 * alignment, so a missing target leaves the element where it was.
 */
#include "game/ui/screens/UIAlignToWorldTarget.h"

#include "game/ui/screens/WorldAlign.h"

void UIAlignToWorldTarget::Start() {
  if (!rectTransform) rectTransform = node().GetComponent<RectTransform>();
  AlignNow();
}

void UIAlignToWorldTarget::LateUpdate() {
  if (keepAligned) AlignNow();
}

void UIAlignToWorldTarget::AlignNow() {
  Node* t = target.Get();
  RectTransform* rect = rectTransform.Get();
  if (t && rect) UIUtils::AlignToWorldObject(t->transform, *rect);
}
