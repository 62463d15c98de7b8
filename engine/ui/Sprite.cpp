/*
 * Answers how large a sprite is and which part of its texture it samples, and checks designer data
 * on load. A region counts only when both its width and height are above zero; otherwise the size
 * and the coordinates fall back to the whole texture.
 */
#include "engine/ui/Sprite.h"

#include <string>

#include "engine/data/LoadContext.h"

Vector2 Sprite::PixelSize() const {
  if (texture) {
    if (region.z > 0.0f && region.w > 0.0f) return {region.z, region.w};
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

Rect Sprite::UvRect() const {
  // The texture size tests also keep the divisions below from dividing by zero.
  if (!texture || region.z <= 0.0f || region.w <= 0.0f || texture->Width() <= 0 || texture->Height() <= 0) {
    return {0, 0, 1, 1};
  }
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // A 32x16 region at (64, 32) of a 128x64 texture gives {0.5, 0.5, 0.25, 0.25}.
  return {region.x / w, region.y / h, region.z / w, region.w / h};
}

// Reports each problem under the name of its field and carries on, so one load can list several.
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
  if (thumbnailPadding <= 0.0f) {
    LoadContext::Scope s(ctx, "thumbnailPadding");
    ctx.Error("expected a number above 0, got " + std::to_string(thumbnailPadding));
  }
  if (region.x < 0 || region.y < 0 || region.z < 0 || region.w < 0) {
    LoadContext::Scope s(ctx, "region");
    ctx.Error("expected a region [x, y, width, height] of numbers of at least 0");
  }
  // A texture's own size is known only once it is made; its region is checked when drawn.
  bool sized = !texture || (region.z > 0 && region.w > 0);
  float w = texture ? region.z : static_cast<float>(width), h = texture ? region.w : static_cast<float>(height);
  // Opposite borders are summed per axis and may meet exactly: 32 and 32 fit a width of 64, 33 and
  // 32 do not. Without a known size only the signs are checked.
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 ||
      (sized && (border.x + border.z > w || border.y + border.w > h))) {
    LoadContext::Scope s(ctx, "border");
    ctx.Error("expected borders of at least 0 that fit in the sprite's " + std::to_string(static_cast<int>(w)) + "x" +
              std::to_string(static_cast<int>(h)) + " pixels");
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (shapes[i].kind != SpriteShapeKind::POLYGON || shapes[i].points.size() >= 3) continue;
    LoadContext::Scope s(ctx, "shapes");
    LoadContext::Scope si(ctx, i);
    LoadContext::Scope sp(ctx, "points");
    ctx.Error("expected at least 3 corners for a POLYGON, got " + std::to_string(shapes[i].points.size()));
  }
}
