#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTextures.h"

Rect Image::DrawRect() const {
  RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  if (!preserveAspect || !sprite || sprite->height <= 0 || r.height <= 0.0f) return r;
  float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  Vector2 c = r.Center();
  float w = r.width, h = r.height;
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Image::PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) {
  if (ctx.sprites) mesh.texture = ctx.sprites->TextureFor(sprite);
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
      float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
      ImageGeometry::Sliced(mesh, r, {b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu}, {b.x / w, b.y / h, b.z / w, b.w / h},
                            color);
      return;
    }
    case ImageType::FILLED:
      ImageGeometry::Filled(mesh, r, {fillMethod, fillOrigin, fillAmount, fillClockwise}, color);
      return;
  }
}
