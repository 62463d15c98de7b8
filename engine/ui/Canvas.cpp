/*
 * Derives a UI scale from the screen size, places the canvas node with it, and keeps a shared list
 * of enabled root canvases. Size, GetRect and Refresh all go through ScaleFactor, so rectangle and
 * transform agree. OnEnable and OnDisable maintain the list, and Enabled sorts it in place at each
 * call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/ScreenMetrics.h"

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

// With ratios 2 and 0.5 and match 0.5, the logs 1 and -1 average to 0, giving a factor of 1; a
// plain mean would give 1.25. A non-positive size returns 1, as its logarithm would not be finite.
float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  float t = std::clamp(match, 0.0f, 1.0f);
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * t);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(ScreenMetrics::Size(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::Size() const { return ScreenMetrics::Size() / ScaleFactor(); }

Rect Canvas::GetRect() const {
  Vector2 s = Size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

void Canvas::Refresh() const {
  Vector2 screen = ScreenMetrics::Size();
  float s = ScaleFactor();
  Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  Vector3 scale{s, s, 1.0f};
  Transform& t = transform();
  // Writing only on a difference leaves an already placed transform untouched.
  if (t.LocalPosition() != pos) t.SetLocalPosition(pos);
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

const std::vector<Canvas*>& Canvas::Enabled() {
  // Orders may change after enabling; a stable insertion sort keeps enable order among
  // equals and allocates nothing.
  auto& list = Registry();
  for (std::size_t i = 1; i < list.size(); ++i) {
    Canvas* c = list[i];
    std::size_t j = i;
    for (; j > 0 && list[j - 1]->sortingOrder > c->sortingOrder; --j) list[j] = list[j - 1];
    list[j] = c;
  }
  return list;
}

void Canvas::OnEnable() {
  // Nested canvases are plain parts of their root canvas's tree.
  if (Node* p = node().Parent(); p && p->GetComponentInParent<Canvas>()) return;
  Registry().push_back(this);
}

// A nested canvas was not registered, so erasing it does nothing.
void Canvas::OnDisable() { std::erase(Registry(), this); }
