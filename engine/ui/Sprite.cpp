#include "engine/ui/Sprite.h"

#include <string>

#include "engine/data/LoadContext.h"

void Sprite::Validate(LoadContext& ctx) {
  auto limit = [&](const char* field, int v) {
    if (v >= 1 && v <= 4096) return;
    LoadContext::Scope s(ctx, field);
    ctx.Error("expected a size from 1 to 4096 pixels, got " + std::to_string(v));
  };
  limit("width", width);
  limit("height", height);
  if (pixelsPerUnit <= 0.0f) {
    LoadContext::Scope s(ctx, "pixelsPerUnit");
    ctx.Error("expected a number above 0, got " + std::to_string(pixelsPerUnit));
  }
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > width ||
      border.y + border.w > height) {
    LoadContext::Scope s(ctx, "border");
    ctx.Error("expected borders of at least 0 that fit in the sprite's " + std::to_string(width) + "x" +
              std::to_string(height) + " pixels");
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (shapes[i].kind != SpriteShapeKind::POLYGON || shapes[i].points.size() >= 3) continue;
    LoadContext::Scope s(ctx, "shapes");
    LoadContext::Scope si(ctx, i);
    LoadContext::Scope sp(ctx, "points");
    ctx.Error("expected at least 3 corners for a POLYGON, got " + std::to_string(shapes[i].points.size()));
  }
}
