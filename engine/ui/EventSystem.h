#pragma once
// Turns the first touch into pointer events on the widget under it, once per frame
// before the behaviours' Update:
//   - touch began: raycast; the nearest hit's node or its nearest ancestor with a
//     pointer-down handler gets OnPointerDown and becomes the pressed node;
//   - touch ended: the pressed node gets OnPointerUp; then, when the nearest click
//     handler under the pointer is the one found under the press, it gets OnPointerClick;
//   - touch cancelled: OnPointerUp only, no click;
//   - touch moved: once it is DRAG_THRESHOLD pixels from where it went down, the nearest
//     drag handler above the press gets OnBeginDrag, then OnDrag on each move and
//     OnEndDrag when the touch ends; a touch that dragged does not click.
// Handlers run only on active and enabled behaviours.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiRaycaster.h"

class EventSystem final : public EngineSystem {
 public:
  explicit EventSystem(const PointerInput& source) : source_(source) {}

  void BeginFrame() override;
  // The node that took the current press, or none.
  Node* PressedNode() const { return pressed_.Get(); }
  // Hits under the last pointer position read, nearest first (valid for this frame).
  const std::vector<RaycastResult>& LastHits() const { return hits_; }

 private:
  void Down(Vector2 p);
  void Move(Vector2 p);
  void Up(Vector2 p, bool click);

  const PointerInput& source_;
  std::vector<RaycastResult> hits_;
  PointerEventData data_;
  Ref<Node> pressed_;
  Ref<Node> clickTarget_;
  Ref<Node> dragTarget_;
  bool down_ = false;
  bool dragging_ = false;
};
