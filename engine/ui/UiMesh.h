#pragma once
// Quads of user-interface geometry. A graphic fills one in its own local space with one
// texture; the renderer then moves the quads to the screen. A triangle is a quad whose
// last two corners coincide.
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/data/Color.h"

class PixelImage;
class Texture;

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UiQuad {
  UiVertex v[4];  // lower-left, upper-left, upper-right, lower-right (or a fan triangle)
};

// What a quad samples: CPU pixels, a texture asset, a texture the UI system rendered
// (thumbnails, by handle), or none of them (white).
struct UiTexture {
  const PixelImage* pixels = nullptr;
  uint64_t external = 0;
  const Texture* texture = nullptr;
  bool operator==(const UiTexture&) const = default;
};

struct UiMesh {
  UiTexture texture;
  std::vector<UiQuad> quads;

  void Clear() {
    texture = {};
    quads.clear();
  }
  // An axis-aligned quad from two corners and a uv rectangle.
  void AddRect(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color color) {
    quads.push_back({{{lo, uvLo, color},
                      {{lo.x, hi.y}, {uvLo.x, uvHi.y}, color},
                      {hi, uvHi, color},
                      {{hi.x, lo.y}, {uvHi.x, uvLo.y}, color}}});
  }
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) { quads.push_back({{a, b, c, c}}); }
};
