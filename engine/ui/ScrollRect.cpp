#include "engine/ui/ScrollRect.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace {

// How far the content must move on one axis to cover the viewport from its start:
// `lo`/`hi` are the content's edges and `viewLo`/`viewHi` the viewport's, same space.
float Correction(float lo, float hi, float viewLo, float viewHi, bool startAtHigh) {
  if (hi - lo <= viewHi - viewLo) return startAtHigh ? viewHi - hi : viewLo - lo;
  if (lo > viewLo) return viewLo - lo;
  if (hi < viewHi) return viewHi - hi;
  return 0.0f;
}

}  // namespace

void ScrollRect::OnDrag(const PointerEventData& data) {
  auto* view = GetComponent<RectTransform>();
  if (!view) return;
  Vector2 a, b;
  if (!view->WorldToLocal(data.position - data.delta, a) || !view->WorldToLocal(data.position, b)) return;
  ScrollBy(b - a);
}

void ScrollRect::ScrollBy(Vector2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 p = c->AnchoredPosition();
  if (horizontal) p.x += delta.x;
  if (vertical) p.y += delta.y;
  c->SetAnchoredPosition(p);
  Clamp();
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  auto* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  // The content is a child of the viewport, unrotated and unscaled: its rectangle in the
  // viewport's space is its own offset by its local position.
  Rect r = c->GetRect();
  Vector3 at = c->transform().LocalPosition();
  Rect v = view->GetRect();
  Vector2 fix{};
  if (horizontal) fix.x = Correction(at.x + r.x, at.x + r.x + r.width, v.x, v.x + v.width, false);
  if (vertical) fix.y = Correction(at.y + r.y, at.y + r.y + r.height, v.y, v.y + v.height, true);
  if (fix.x != 0.0f || fix.y != 0.0f) c->SetAnchoredPosition(c->AnchoredPosition() + fix);
}
