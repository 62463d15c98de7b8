/*
 * Arranges children in two passes: the first measures the block they form, the second positions
 * them inside it. Between the passes the group may resize itself to the block, and the alignment
 * then turns leftover space into an offset. Work runs from the upper-left corner downwards,
 * although y points up.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace {

// Both passes use this filter, so the count and the running index refer to the same children.
template <class Fn>
void ForEachChild(Node& node, Fn&& fn) {
  for (const auto& child : node.Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) fn(*rt);
  }
}

}  // namespace

void LayoutGroup::Apply() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  Rect r = own->GetRect();
  auto innerOf = [&](const Rect& o) {
    return Rect{o.x + padding.x, o.y + padding.y, o.width - padding.x - padding.z, o.height - padding.y - padding.w};
  };
  Rect inner = innerOf(r);
  bool grid = direction == LayoutDirection::GRID;
  bool row = direction == LayoutDirection::HORIZONTAL;

  // 1. Size of the block the children make.
  int count = 0;
  Vector2 block{};
  ForEachChild(node(), [&](RectTransform& c) {
    if (grid) c.SetSize(cellSize);
    Vector2 s = c.Size();
    if (row) {
      // Spacing goes between children only, so the first adds none.
      block.x += s.x + (count ? spacing : 0.0f);
      block.y = std::max(block.y, s.y);
    } else if (!grid) {
      block.y += s.y + (count ? spacing : 0.0f);
      block.x = std::max(block.x, s.x);
    }
    ++count;
  });
  if (count == 0) return;
  int columns = 1;
  if (grid) {
    // Adding one spacing to the width makes up for the last column having none after it: width
    // 320, cells 100 and spacing 10 give 330 / 110 = 3 columns.
    columns = constraintCount > 0 ? constraintCount
                                  : std::max(1, static_cast<int>(std::floor((inner.width + spacing) / (cellSize.x + spacing))));
    // With fewer children than columns the block shrinks to the occupied cells, so alignment acts
    // on what is there.
    columns = std::min(columns, count);
    // Rounds up: 7 children in 3 columns need 3 rows.
    int rows = (count + columns - 1) / columns;
    block = {columns * cellSize.x + (columns - 1) * spacing, rows * cellSize.y + (rows - 1) * spacing};
  }

  if (fitContent) {
    Vector2 size = r.Size();
    if (row) {
      size.x = block.x + padding.x + padding.z;
    } else {
      size.y = block.y + padding.y + padding.w;
    }
    own->SetSize(size);
    // The rectangle is relative to the pivot, so a new size also moves its edges and the inner
    // area must be read again.
    inner = innerOf(own->GetRect());
  }

  // 2. Where the block sits: its upper-left corner.
  int col = static_cast<int>(childAlignment) % 3, line = static_cast<int>(childAlignment) / 3;
  float left = inner.x + (inner.width - block.x) * (col * 0.5f);
  float top = inner.y + inner.height - (inner.height - block.y) * (line * 0.5f);

  // 3. Each child in turn, by its pivot.
  int i = 0;
  float along = 0.0f;
  ForEachChild(node(), [&](RectTransform& c) {
    Vector2 s = c.Size(), p = c.Pivot();
    Vector2 corner;  // upper-left corner of this child
    if (grid) {
      corner = {left + (i % columns) * (cellSize.x + spacing), top - (i / columns) * (cellSize.y + spacing)};
    } else if (row) {
      corner = {left + along, top - (block.y - s.y) * (line * 0.5f)};
      along += s.x + spacing;
    } else {
      corner = {left + (block.x - s.x) * (col * 0.5f), top - along};
      along += s.y + spacing;
    }
    Vector3 local = c.transform().LocalPosition();
    // The local position is the child's pivot: with the corner at y 100, height 40 and pivot y 0.5
    // it lands at 80.
    c.transform().SetLocalPosition({corner.x + p.x * s.x, corner.y - (1.0f - p.y) * s.y, local.z});
    ++i;
  });
}
