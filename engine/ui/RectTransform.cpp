#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Canvas* RectTransform::OwnCanvas() const {
  Canvas* c = GetComponent<Canvas>();
  // Only a root canvas owns its rectangle; a nested one is laid out like any element.
  if (c && node().Parent() && node().Parent()->GetComponentInParent<Canvas>()) return nullptr;
  return c;
}

Rect RectTransform::ParentRect() const {
  Node* parent = node().Parent();
  if (!parent) return {};
  if (auto* rt = parent->GetComponent<RectTransform>()) return rt->GetRect();
  if (auto* canvas = parent->GetComponent<Canvas>()) {
    canvas->Refresh();
    return canvas->GetRect();
  }
  return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 blend = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return parent.Min() + Mul(parent.Size(), blend);
}

void RectTransform::Refresh() const {
  if (Canvas* canvas = OwnCanvas()) {
    canvas->Refresh();
    return;
  }
  // World placement depends on every ancestor's placement being current.
  if (Node* p = node().Parent()) {
    if (auto* rt = p->GetComponent<RectTransform>()) rt->Refresh();
  }
  Rect parent = ParentRect();
  Vector2 ref = AnchorReference(parent);
  Vector3 local = transform().LocalPosition();
  // Someone placed the node directly: that placement is the new anchored position. Before
  // the first layout, a node still at its parent's origin has not been placed.
  bool placed = hasWritten_ ? (local.x != written_.x || local.y != written_.y) : (local.x != 0.0f || local.y != 0.0f);
  if (placed) {
    anchoredPosition_ = Vector2{local.x, local.y} - ref;
  }
  Vector2 want = ref + anchoredPosition_;
  if (!hasWritten_ || want.x != local.x || want.y != local.y) {
    transform().SetLocalPosition({want.x, want.y, local.z});
  }
  written_ = want;
  hasWritten_ = true;
}

Vector2 RectTransform::AnchoredPosition() const {
  Refresh();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Refresh();
  anchoredPosition_ = p;
  Refresh();
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 area = Mul(ParentRect().Size(), anchorMax_ - anchorMin_);
  sizeDelta_ = size - area;
}

Rect RectTransform::GetRect() const {
  if (Canvas* canvas = OwnCanvas()) return canvas->GetRect();
  Rect parent = ParentRect();
  Vector2 size = Mul(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Refresh();
  Rect r = GetRect();
  const Matrix4x4& m = transform().LocalToWorldMatrix();
  out[0] = m.MultiplyPoint({r.x, r.y, 0.0f});
  out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0.0f});
  out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0.0f});
  out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0.0f});
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
  Refresh();
  const Matrix4x4& m = transform().LocalToWorldMatrix();
  // Solve the plane z = 0 of the element's local space against the screen point:
  // world = o + ax * lx + ay * ly, taking x and y only (overlay canvases look down z).
  Vector3 o = m.GetColumn3(3), ax = m.GetColumn3(0), ay = m.GetColumn3(1);
  float det = ax.x * ay.y - ax.y * ay.x;
  if (det > -1e-12f && det < 1e-12f) return false;
  float dx = world.x - o.x, dy = world.y - o.y;
  local = {(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
  return true;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Vector2 local;
  return WorldToLocal(world, local) && GetRect().Contains(local);
}
