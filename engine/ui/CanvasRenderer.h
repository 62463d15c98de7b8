#pragma once
// Lays out and draws every enabled canvas: canvases in sorting order, each tree in
// order (parents under children, earlier siblings under later ones). Colours are the
// graphic's vertex colours times its tint times the canvas-group alpha; masks clip
// their subtrees. Steady screens allocate nothing: the scratch mesh keeps its capacity.
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

class Canvas;
class Node;
class UiDrawSink;

class CanvasRenderer {
 public:
  void Draw(UiDrawSink& sink, UiDrawContext ctx);
  // Quads sent by the last Draw.
  std::size_t QuadCount() const { return quads_; }

 private:
  void Visit(Node& node, float alpha, UiDrawSink& sink, const UiDrawContext& ctx);

  UiMesh mesh_;
  std::size_t quads_ = 0;
};
