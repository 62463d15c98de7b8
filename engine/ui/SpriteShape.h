#pragma once
// One primitive of a procedurally drawn sprite, in sprite pixels (origin lower-left).
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/data/Color.h"
#include "engine/data/Reflector.h"

enum class SpriteShapeKind { RECT, ROUNDED_RECT, ELLIPSE, POLYGON };

template <>
struct EnumTraits<SpriteShapeKind> {
  static constexpr std::array<std::pair<SpriteShapeKind, std::string_view>, 4> entries{{
      {SpriteShapeKind::RECT, "RECT"},
      {SpriteShapeKind::ROUNDED_RECT, "ROUNDED_RECT"},
      {SpriteShapeKind::ELLIPSE, "ELLIPSE"},
      {SpriteShapeKind::POLYGON, "POLYGON"},
  }};
};

struct SpriteShape {
  SpriteShapeKind kind = SpriteShapeKind::RECT;
  // Box of the shape; min == max stands for the whole sprite.
  Vector2 min{};
  Vector2 max{};
  float radius = 0.0f;     // corner radius of ROUNDED_RECT
  float thickness = 0.0f;  // 0 fills the shape, more draws an outline that wide
  std::vector<Vector2> points;  // POLYGON corners, convex, in order
  Color color = Color::White();

  static void Reflect(Reflector<SpriteShape>& r) {
    r.Field("kind", &SpriteShape::kind)
        .Field("min", &SpriteShape::min)
        .Field("max", &SpriteShape::max)
        .Field("radius", &SpriteShape::radius)
        .Field("thickness", &SpriteShape::thickness)
        .Field("points", &SpriteShape::points)
        .Field("color", &SpriteShape::color);
  }
};
