#pragma once
// Everything of the user interface under a screen point, nearest first: canvases from
// front to back, and inside a canvas the reverse of draw (tree) order. A graphic takes
// part when it is active and enabled, has `raycastTarget`, no canvas group above it
// turns off `blocksRaycasts`, no clipping mask above it cuts the point away, and its own
// hit test accepts the point.
#include <vector>

#include "engine/core/math/Vector2.h"

class Canvas;
class Graphic;
class Node;

struct RaycastResult {
  Graphic* graphic = nullptr;  // valid until the tree changes; do not keep across frames
  Node* node = nullptr;
  Canvas* canvas = nullptr;
  int depth = 0;  // draw index inside its canvas; higher is nearer
};

namespace UiRaycaster {
// `out` is cleared first and keeps its capacity, so a caller's buffer allocates once.
void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
}  // namespace UiRaycaster
