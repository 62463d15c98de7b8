#pragma once
// The pixels behind each sprite, made on first use and kept: painted primitives, or a
// thumbnail rendered by the installed thumbnail renderer. Owned by the UI system.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/ui/PixelImage.h"
#include "engine/ui/UiMesh.h"

class Sprite;

class SpriteTextures {
 public:
  // Renders a sprite's `thumbnailOf` template and answers a renderer texture, or 0 when it
  // cannot (no renderer, headless): the sprite then shows its painted primitives.
  using ThumbnailRenderer = std::function<uint64_t(const Sprite&)>;

  void SetThumbnailRenderer(ThumbnailRenderer renderer) { thumbnails_ = std::move(renderer); }
  // Null gives the plain white texture.
  UiTexture TextureFor(const Sprite* sprite);
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::unique_ptr<PixelImage> pixels;
    uint64_t external = 0;
  };
  std::unordered_map<const Sprite*, Entry> entries_;
  ThumbnailRenderer thumbnails_;
};
