#pragma once
// A picture an image shows: designer data at assets/<kind>/<Name>.json. One of:
//   - a region of a texture asset (`texture`, `region` x, y, width, height in its pixels
//     from the lower left; a zero size takes the whole texture);
//   - a picture of a template (`thumbnailOf`), rendered once when it is first drawn,
//     `width` x `height` pixels;
//   - primitives (`shapes`), painted in order over a transparent `width` x `height`
//     canvas; no shapes gives a plain white sprite. Thumbnails show these until rendered.
// `border` (left, bottom, right, top, in pixels) is what a sliced image keeps unstretched.
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/data/Asset.h"
#include "engine/data/Color.h"
#include "engine/data/Reflector.h"
#include "engine/data/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteShape.h"

class Sprite final : public Asset {
 public:
  const Texture* texture = nullptr;
  Vector4 region{};
  int width = 64;   // [Limit: 1..4096]
  int height = 64;  // [Limit: 1..4096]
  Vector4 border{};
  float pixelsPerUnit = 1.0f;  // sprite pixels per canvas unit, for sliced borders
  std::vector<SpriteShape> shapes;
  const Template* thumbnailOf = nullptr;
  Vector3 thumbnailDirection{-0.4f, -0.35f, 1.0f};  // the way the thumbnail camera looks, world
  Color thumbnailBackground = Color::Clear();
  float thumbnailPadding = 1.1f;        // > 1 leaves a margin around the model's bounds
  Vector3 thumbnailLightDirection{};    // the way the light travels, world; zero: the scene's light

  // Sizes within limits, borders that fit, polygons with at least three corners.
  void Validate(LoadContext& ctx) override;
  // The picture's size in pixels: the texture region's, or width x height.
  Vector2 PixelSize() const;
  // Where the picture lies in what it samples, as 0..1 texture coordinates.
  Rect UvRect() const;

  static void Reflect(Reflector<Sprite>& r) {
    r.Field("texture", &Sprite::texture)
        .Field("region", &Sprite::region)
        .Field("width", &Sprite::width)
        .Field("height", &Sprite::height)
        .Field("border", &Sprite::border)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("shapes", &Sprite::shapes)
        .Field("thumbnailOf", &Sprite::thumbnailOf)
        .Field("thumbnailDirection", &Sprite::thumbnailDirection)
        .Field("thumbnailBackground", &Sprite::thumbnailBackground)
        .Field("thumbnailPadding", &Sprite::thumbnailPadding)
        .Field("thumbnailLightDirection", &Sprite::thumbnailLightDirection);
  }
};
