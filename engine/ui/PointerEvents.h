#pragma once
// Pointer notifications the event system sends to components of the widget under the
// first touch. A component receives them by deriving from the handler it wants. The
// event goes to the first node, from the widget hit upwards, that has such a component.
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

class Node;

struct PointerEventData {
  Vector2 position;       // screen pixels, lower-left origin, y up
  Vector2 pressPosition;  // where the touch went down
  Vector2 delta;          // movement since the last event, pixels (drags)
  Ref<Node> hit;          // the node of the nearest graphic under the pointer, if any
  Ref<Node> pressed;      // the node that took the pointer-down
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the node that took the pointer-down, when the touch ends or is cancelled.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent when a touch ends over the same click handler it went down on.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Drags of a touch that went down on the handler's node (or below it): begins once the
// finger has moved DRAG_THRESHOLD pixels from where it went down; a touch that dragged
// does not click.
class PointerDragHandler {
 public:
  static constexpr float DRAG_THRESHOLD = 10.0f;
  virtual ~PointerDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};
