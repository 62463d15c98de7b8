#pragma once
// A viewport whose `content` a finger drags along the enabled axes. The content stays
// over the viewport: it cannot be pulled past its ends, and content smaller than the
// viewport stays at its start (top or left). Put it on the viewport's node, with a
// RectMask to clip, and the content as a child of that node; touches on the content's
// widgets still click when the finger does not drag.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/PointerEvents.h"

class RectTransform;

class ScrollRect : public Behaviour, public PointerDragHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  // Moves the content by `delta` canvas units (positive y shows what lies below), then
  // keeps it in bounds.
  void ScrollBy(Vector2 delta);
  // Brings the content back within bounds (after it was resized).
  void Clamp();

  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override {}
  void LateUpdate() override { Clamp(); }

  static void Reflect(Reflector<ScrollRect>& r) {
    r.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
  }
};
