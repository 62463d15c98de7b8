/*
 * Collects the graphics under a point by walking each enabled canvas depth first, in draw order,
 * and then reversing that canvas's hits. Whether groups let rays through is passed down by value,
 * so a group affects its own subtree and not its siblings.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

struct Walk {
  Vector2 point;
  Canvas* canvas;
  std::vector<RaycastResult>& out;
  int depth = 0;

  void Visit(Node& node, bool groupsBlock) {
    if (!node.ActiveInHierarchy()) return;
    RectTransform* rt = node.GetComponent<RectTransform>();
    // A mask that misses the point hides its whole subtree from the ray.
    if (rt && node.GetComponent<RectMask>() && !rt->ContainsWorldPoint(point)) {
      // A skipped subtree takes one number whatever it holds, so depths give the order of hits but
      // not a count of graphics.
      depth += 1;
      return;
    }
    if (const auto* g = node.GetComponent<CanvasGroup>()) {
      groupsBlock = g->ignoreParentGroups ? g->blocksRaycasts : (groupsBlock && g->blocksRaycasts);
    }
    for (const auto& c : node.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic) continue;
      // The number is taken before the tests, so graphics that are disabled or missed still use
      // one up.
      int d = depth++;
      if (!graphic->Enabled() || !graphic->raycastTarget || !groupsBlock || !rt) continue;
      Vector2 local;
      if (!rt->WorldToLocal(point, local) || !rt->GetRect().Contains(local)) continue;
      if (!graphic->HitTest(local)) continue;
      out.push_back({graphic, &node, canvas, d});
    }
    for (const auto& child : node.Children()) Visit(*child, groupsBlock);
  }
};

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  const auto& canvases = Canvas::Enabled();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    std::size_t first = out.size();
    Walk walk{screenPoint, canvas, out};
    // Groups above the canvas still count.
    Node* parent = canvas->node().Parent();
    // Visit reads the canvas node's own group, so only those from its parent upwards are asked for
    // here.
    walk.Visit(canvas->node(), parent ? CanvasGroup::BlocksRaycasts(*parent) : true);
    // Only this canvas's part is reversed: hits a, b in the front canvas and c in the next come
    // out as b, a, c.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  }
}
