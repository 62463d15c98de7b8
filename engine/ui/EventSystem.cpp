/*
 * Drives one press at a time through down, move and up, using the pointer state read each frame.
 * The down step raycasts and stores the press, click and drag targets, which stay fixed until the
 * up step releases them. Event data is one shared object, updated before each callback so that
 * handlers see the current position. Only the down and up steps raycast; moves go to the stored
 * drag target.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"

namespace {

// The component has to be both a Handler and a live Behaviour; a disabled one does not count, so
// the search goes on to the parent.
template <class Handler>
bool HasHandler(const Node& n) {
  for (const auto& c : n.Components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (dynamic_cast<Handler*>(c.get()) && b && b->IsActiveAndEnabled()) return true;
  }
  return false;
}

template <class Handler>
Node* FindHandler(Node* from) {
  for (Node* n = from; n; n = n->Parent()) {
    if (HasHandler<Handler>(*n)) return n;
  }
  return nullptr;
}

// Calls fn on each live handler of the node; handlers may deactivate it meanwhile.
template <class Handler, class Fn>
void Send(Node* n, Fn&& fn) {
  if (!n) return;
  Ref<Node> keep = n;
  // The node and its component count are checked again on every pass, because the previous
  // callback may have changed either.
  for (std::size_t i = 0; keep && i < n->Components().size(); ++i) {
    Component* c = n->Components()[i].get();
    auto* h = dynamic_cast<Handler*>(c);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (h && b && b->IsActiveAndEnabled()) fn(*h);
  }
}

}  // namespace

void EventSystem::BeginFrame() {
  PointerState s = source_.FirstPointer();
  switch (s.phase) {
    case PointerPhase::BEGAN:
      if (down_) Up(data_.position, false);  // the end of the last touch was never seen
      Down(s.position);
      break;
    case PointerPhase::MOVED:
    case PointerPhase::STATIONARY:
      if (down_) Move(s.position);
      break;
    case PointerPhase::ENDED:
      if (down_) Up(s.position, true);
      break;
    case PointerPhase::CANCELED:
      if (down_) Up(s.position, false);
      break;
    case PointerPhase::NONE:
      // No pointer is reported, so the press ends at its last known position and without a click.
      if (down_) Up(data_.position, false);
      break;
  }
}

void EventSystem::Down(Vector2 p) {
  down_ = true;
  UiRaycaster::RaycastAll(p, hits_);
  Node* hit = hits_.empty() ? nullptr : hits_.front().node;
  Node* downTarget = FindHandler<PointerDownHandler>(hit);
  clickTarget_ = FindHandler<PointerClickHandler>(hit);
  dragTarget_ = FindHandler<PointerDragHandler>(hit);
  dragging_ = false;
  // A widget that only clicks still counts as pressed, so that it gets its up.
  pressed_ = downTarget ? downTarget : clickTarget_.Get();
  data_ = {p, p, {}, hit, pressed_};
  Send<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vector2 p) {
  // Taken before the stored position is overwritten: from (10, 5) to (14, 5) the delta is (4, 0).
  data_.delta = p - data_.position;
  data_.position = p;
  Node* target = dragTarget_.Get();
  if (!target) return;
  if (!dragging_) {
    // Measured from the press point, not from the last frame, so slow movement adds up until it
    // passes the threshold.
    if ((p - data_.pressPosition).Magnitude() < PointerDragHandler::DRAG_THRESHOLD) return;
    dragging_ = true;
    Send<PointerDragHandler>(target, [&](PointerDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // A stationary touch also arrives here, with a zero delta, and sends no OnDrag.
  if (data_.delta.x != 0.0f || data_.delta.y != 0.0f) {
    Send<PointerDragHandler>(target, [&](PointerDragHandler& h) { h.OnDrag(data_); });
  }
}

void EventSystem::Up(Vector2 p, bool click) {
  down_ = false;
  // A last jump is handled as a move first, so it can still start a drag and thereby rule out the
  // click.
  if (p != data_.position) Move(p);
  UiRaycaster::RaycastAll(p, hits_);
  Node* hit = hits_.empty() ? nullptr : hits_.front().node;
  data_.position = p;
  data_.hit = hit;
  Node* pressed = pressed_.Get();
  Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
  if (dragging_) {
    Send<PointerDragHandler>(dragTarget_.Get(), [&](PointerDragHandler& h) { h.OnEndDrag(data_); });
    click = false;
  }
  Node* clickNow = FindHandler<PointerClickHandler>(hit);
  // Press and release must resolve to the same click handler node; sliding from one child of a
  // button to another still clicks the button.
  if (click && clickNow && clickNow == clickTarget_.Get()) {
    Send<PointerClickHandler>(clickNow, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  // Released only after the callbacks, so PressedNode still answers during them.
  pressed_.Reset();
  clickTarget_.Reset();
  dragTarget_.Reset();
  dragging_ = false;
  data_.pressed.Reset();
}
