#pragma once
// Where the canvas renderer sends its screen-space quads, in draw order. The render
// bridge forwards them to the renderer's 2D batch; tests record them.
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

class UiDrawSink {
 public:
  virtual ~UiDrawSink() = default;
  // Positions in screen pixels, lower-left origin; colours final.
  virtual void Quad(const UiQuad& quad, const UiTexture& texture) = 0;
  // Clip rectangles nest: each push intersects with the current one.
  virtual void PushClip(const Rect& screenRect) = 0;
  virtual void PopClip() = 0;
};
