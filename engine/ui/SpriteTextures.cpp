/*
 * Resolves a sprite to what a quad samples, in order of preference: its own texture asset, a
 * rendered thumbnail handle, then pixels painted on demand. Entries are keyed by the sprite's
 * address and stay for the life of this object.
 */
#include "engine/ui/SpriteTextures.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRasterizer.h"

SpriteTextures::Entry& SpriteTextures::Find(const Sprite* sprite) {
  auto it = entries_.find(sprite);
  if (it != entries_.end()) return it->second;
  Entry& made = entries_.emplace(sprite, Entry{}).first->second;
  // The entry is in the map before the callback runs, so a callback that calls SetThumbnail at
  // once finds it instead of asking again.
  if (sprite->thumbnailOf && request_) request_(*sprite);
  return made;
}

void SpriteTextures::SetThumbnail(const Sprite* sprite, uint64_t external) {
  if (sprite) Find(sprite).external = external;
}

void SpriteTextures::Request(const Sprite* sprite) {
  if (sprite && !sprite->texture) Find(sprite);
}

UiTexture SpriteTextures::TextureFor(const Sprite* sprite) {
  if (!sprite) return {};
  if (sprite->texture) return {nullptr, 0, sprite->texture};
  Entry& e = Find(sprite);
  if (e.external) return UiTexture{nullptr, e.external};
  // Painted only when shown: a sprite whose thumbnail is rendered first never needs it.
  if (!e.pixels) {
    e.pixels = std::make_unique<PixelImage>();
    SpriteRasterizer::Paint(*sprite, *e.pixels);
  }
  return UiTexture{e.pixels.get(), 0};
}
