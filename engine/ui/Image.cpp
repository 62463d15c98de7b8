/*
 * Turns an image's settings into quads in two steps: geometry is built with texture coordinates
 * spanning the whole picture, then those are remapped to the sprite's region.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTextures.h"

Rect Image::DrawRect() const {
  RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  Vector2 px = sprite ? sprite->PixelSize() : Vector2{};
  // A missing sprite has zero size and also ends here, which avoids dividing by a zero height.
  if (!preserveAspect || px.y <= 0.0f || r.height <= 0.0f) return r;
  return ImageGeometry::FitAspect(r, px.x / px.y);
}

void Image::PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) {
  if (ctx.sprites) mesh.texture = ctx.sprites->TextureFor(sprite);
  Build(mesh);
  // Geometry maps the whole picture to 0..1; a texture region is part of its texture.
  Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
  if (uv == Rect{0, 0, 1, 1}) return;
  for (UiQuad& q : mesh.quads) {
    // With a region at x 0.25 and width 0.5, a u of 1 becomes 0.75.
    for (UiVertex& v : q.v) v.uv = {uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height};
  }
}

void Image::Build(UiMesh& mesh) const {
  Rect r = DrawRect();
  switch (type) {
    case ImageType::SIMPLE:
      ImageGeometry::Simple(mesh, r, color);
      return;
    case ImageType::SLICED: {
      if (!sprite) {
        ImageGeometry::Simple(mesh, r, color);
        return;
      }
      Vector4 b = sprite->border;
      float ppu = sprite->pixelsPerUnit;
      Vector2 px = sprite->PixelSize();
      float w = std::max(px.x, 1.0f), h = std::max(px.y, 1.0f);
      // Borders go in twice: as lengths in the rectangle and as fractions of the picture. A 10
      // pixel border at 2 pixels per unit on a 100 pixel wide sprite gives 5 and 0.1.
      ImageGeometry::Sliced(mesh, r, {b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu}, {b.x / w, b.y / h, b.z / w, b.w / h},
                            color);
      return;
    }
    case ImageType::FILLED:
      ImageGeometry::Filled(mesh, r, {fillMethod, fillOrigin, fillAmount, fillClockwise}, color);
      return;
  }
}
