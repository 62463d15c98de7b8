#pragma once
// The pixels behind each sprite, made on first use and kept: painted primitives, or a
// thumbnail texture once one has been rendered for it. Primitives are painted when first
// shown without a thumbnail. Owned by the UI system.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/ui/PixelImage.h"
#include "engine/ui/UiMesh.h"

class Sprite;

class SpriteTextures {
 public:
  // Told once about each sprite with `thumbnailOf` when it is first drawn; it renders the
  // template when it can (outside drawing) and hands the texture to SetThumbnail. Until
  // then the sprite shows its painted primitives.
  using ThumbnailRequest = std::function<void(const Sprite&)>;

  void SetThumbnailRequest(ThumbnailRequest request) { request_ = std::move(request); }
  // `external` is a renderer texture handle; 0 keeps the painted picture.
  void SetThumbnail(const Sprite* sprite, uint64_t external);
  // Null gives the plain white texture.
  UiTexture TextureFor(const Sprite* sprite);
  // Asks for the sprite's thumbnail as drawing it would, without painting anything.
  void Request(const Sprite* sprite);
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::unique_ptr<PixelImage> pixels;
    uint64_t external = 0;
  };
  Entry& Find(const Sprite* sprite);

  std::unordered_map<const Sprite*, Entry> entries_;
  ThumbnailRequest request_;
};
