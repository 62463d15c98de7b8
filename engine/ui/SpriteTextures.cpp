#include "engine/ui/SpriteTextures.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRasterizer.h"

UiTexture SpriteTextures::TextureFor(const Sprite* sprite) {
  if (!sprite) return {};
  auto it = entries_.find(sprite);
  if (it == entries_.end()) {
    Entry e;
    if (sprite->thumbnailOf && thumbnails_) e.external = thumbnails_(*sprite);
    if (e.external == 0) {
      e.pixels = std::make_unique<PixelImage>();
      SpriteRasterizer::Paint(*sprite, *e.pixels);
    }
    it = entries_.emplace(sprite, std::move(e)).first;
  }
  return {it->second.pixels.get(), it->second.external};
}
