/*
 * Walks each enabled canvas depth first and streams its quads to a sink in paint order. Opacity
 * travels down as a parameter, while one scratch mesh is refilled for every graphic, so its
 * contents are finished with before the next graphic is visited. Clips are pushed and popped
 * around a node's whole subtree, which keeps them nested.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawSink.h"

namespace {
// Axis-aligned box around the four corners: a 100 x 100 square turned by 45 degrees clips to about
// 141 x 141.
Rect ScreenBounds(const RectTransform& rt) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (const Vector3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}
}  // namespace

void CanvasRenderer::Draw(UiDrawSink& sink, UiDrawContext ctx) {
  quads_ = 0;
  for (Canvas* canvas : Canvas::Enabled()) {
    canvas->Refresh();
    ctx.scaleFactor = canvas->ScaleFactor();
    Node* parent = canvas->node().Parent();
    // Visit applies the canvas node's own group, so the starting alpha comes from the parent;
    // otherwise that group would count twice.
    Visit(canvas->node(), parent ? CanvasGroup::EffectiveAlpha(*parent) : 1.0f, sink, ctx);
  }
}

void CanvasRenderer::Visit(Node& node, float alpha, UiDrawSink& sink, const UiDrawContext& ctx) {
  if (!node.ActiveInHierarchy()) return;
  // Same rule as EffectiveAlpha, applied on the way down: 0.5 under 0.5 gives 0.25, but 0.5 if the
  // group ignores its parents.
  if (const auto* g = node.GetComponent<CanvasGroup>()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  RectTransform* rt = node.GetComponent<RectTransform>();
  // Must precede the corner lookup below and the visit to the children, which both come after this
  // node's layout.
  if (rt) rt->Refresh();
  bool clip = rt && node.GetComponent<RectMask>();
  if (clip) sink.PushClip(ScreenBounds(*rt));
  if (alpha > 0.0f) {
    for (const auto& c : node.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic || !graphic->Enabled()) continue;
      mesh_.Clear();
      graphic->PopulateMesh(mesh_, ctx);
      if (mesh_.quads.empty()) continue;
      const Matrix4x4& m = node.transform.LocalToWorldMatrix();
      Color tint = graphic->Tint();
      tint.a *= alpha;
      for (UiQuad& q : mesh_.quads) {
        for (UiVertex& v : q.v) {
          Vector3 p = m.MultiplyPoint({v.position.x, v.position.y, 0.0f});
          v.position = {p.x, p.y};
          v.color = v.color * tint;
        }
        sink.Quad(q, mesh_.texture);
        ++quads_;
      }
    }
  }
  // A fully transparent group still lays out its children: they may read their rects.
  for (const auto& child : node.Children()) Visit(*child, alpha, sink, ctx);
  if (clip) sink.PopClip();
}
