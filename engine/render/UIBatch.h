#pragma once
// The 2D drawing entry point of the user interface: textured, coloured quads in screen
// pixels (origin at the bottom left, like touches), drawn after the 3D scene in the order
// they were submitted, each clipped by the clip rectangle current when it was added.
//
// Use it from a UIDrawSource, which the render system calls every frame once the scene is
// drawn:
//
//   class CanvasDrawer : public UIDrawSource {
//     void DrawUI(UIBatch& batch) override {
//       batch.PushClipRect({0, 0, 300, 200});
//       batch.DrawQuad({10, 10, 64, 64}, iconTexture, Color::White());
//       batch.DrawQuad({20, 20, 9, 14}, fontAtlas, textColor, glyphUv);  // ALPHA8 atlas
//       batch.PopClipRect();
//     }
//   };
//   UIBatch::Get().AddSource(drawer);   ... RemoveSource(drawer) before it dies
//
// Quads may also be added directly during Update/LateUpdate; they come before the
// sources' quads. A null texture draws plain colour. The list is emptied after each frame
// and keeps its capacity, so steady drawing does not allocate.
//
// Thumbnails (a template drawn once into a texture) are RenderSystem::RenderTreeToTexture.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/data/Color.h"

class Texture;

struct UIRect {
  float x = 0.0f;  // left, pixels
  float y = 0.0f;  // bottom, pixels
  float width = 0.0f;
  float height = 0.0f;
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  static UIRect Intersect(const UIRect& a, const UIRect& b);
};

struct UIVertex {
  Vector2 position;  // pixels
  Vector2 uv;
  uint32_t color;    // RGBA8, r in the low byte
};

// A run of quads sharing a texture and clip rectangle.
struct UIDrawCommand {
  const Texture* texture = nullptr;
  UIRect clip;
  bool clipped = false;
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

class UIBatch;

class UIDrawSource {
 public:
  virtual ~UIDrawSource() = default;
  virtual void DrawUI(UIBatch& batch) = 0;
};

class UIBatch {
 public:
  // The batch the render system draws.
  static UIBatch& Get();

  // `uv` is the texture region, 0..1, bottom left origin.
  void DrawQuad(const UIRect& rect, const Texture* texture, Color color, const UIRect& uv = {0, 0, 1, 1});
  // Any four corners (rotated or skewed quads) in order bottom-left, top-left, top-right,
  // bottom-right, with their texture coordinates.
  void DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Texture* texture, Color color);
  // Intersects with the current clip; pushes and pops must pair within a frame.
  void PushClipRect(const UIRect& rect);
  void PopClipRect();

  void AddSource(UIDrawSource& source);  // not owned
  void RemoveSource(UIDrawSource& source);

  // For the render system.
  void CollectFromSources();
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<UIDrawCommand>& Commands() const { return commands_; }
  std::size_t QuadCount() const { return vertices_.size() / 4; }
  void Clear();

 private:
  void AddVertices(const UIVertex v[4], const Texture* texture);

  std::vector<UIVertex> vertices_;
  std::vector<UIDrawCommand> commands_;
  std::vector<UIRect> clipStack_;
  std::vector<UIDrawSource*> sources_;
};
