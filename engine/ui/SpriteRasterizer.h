#pragma once
// Paints a sprite's primitives into pixels, anti-aliased by signed distance.
class PixelImage;
class Sprite;

namespace SpriteRasterizer {
// Resizes `out` to the sprite's size and paints its shapes in order.
void Paint(const Sprite& sprite, PixelImage& out);
}  // namespace SpriteRasterizer
