/*
 * Connects the canvas renderer, fonts and sprite pictures to the 2D batch. DrawUI sends quads
 * through BatchSink, and TextureOf gives each image a texture whose pixels are uploaded once the
 * walk is over. Sprites met for the first time while drawing queue their thumbnails in
 * pendingThumbnails_, which BeginFrame renders before the next frame's events, or
 * PrepareThumbnails renders ahead of time.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/ThumbnailStage.h"
#include "engine/ui/UiDrawSink.h"

class UiSystem::BatchSink final : public UiDrawSink {
 public:
  BatchSink(UiSystem& ui, UIBatch& batch) : ui_(ui), batch_(batch) {}
  void Quad(const UiQuad& q, const UiTexture& texture) override {
    Vector2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = q.v[i].position;
      uvs[i] = q.v[i].uv;
    }
    // The batch takes one colour a quad; gradients inside a quad are not used by widgets.
    batch_.DrawQuad(corners, uvs, ui_.TextureOf(texture), q.v[0].color);
  }
  void PushClip(const Rect& r) override { batch_.PushClipRect({r.x, r.y, r.width, r.height}); }
  void PopClip() override { batch_.PopClipRect(); }

 private:
  UiSystem& ui_;
  UIBatch& batch_;
};

UiSystem::UiSystem(std::string fontsDir, const PointerInput* source)
    : events_(source ? *source : input_), fonts_(std::move(fontsDir)) {
  // The callback and the batch both refer to this object, so it must stay at the same address
  // while they are in use.
  sprites_.SetThumbnailRequest([this](const Sprite& s) { pendingThumbnails_.push_back(&s); });
  UIBatch::Get().AddSource(*this);
}

UiSystem::~UiSystem() {
  UIBatch::Get().RemoveSource(*this);
}

void UiSystem::BeginFrame() {
  RenderPendingThumbnails();
  events_.BeginFrame();
}

void UiSystem::DrawUI(UIBatch& batch) {
  BatchSink sink(*this, batch);
  renderer_.Draw(sink, {&fonts_, &sprites_, 1.0f});
  // Pixels changed while the frame was built (new glyphs): send each image once. The batch
  // reads its textures only when the device draws, after this.
  for (auto& [pixels, u] : uploaded_) {
    // Version 0 never counts as up to date, so an image still at 0 is uploaded instead of being
    // taken for one already sent.
    if (u.version == pixels->Version() && u.version != 0) continue;
    Upload(*pixels, *u.texture);
    u.version = pixels->Version();
  }
}

const Texture* UiSystem::TextureOf(const UiTexture& t) {
  if (t.texture) return t.texture;
  if (t.external) {
    auto it = thumbnails_.find(t.external);
    return it == thumbnails_.end() ? nullptr : it->second.get();
  }
  if (!t.pixels) return nullptr;
  Uploaded& u = uploaded_[t.pixels];
  if (!u.texture) {
    // A single white pixel stands in so that the batch can be given a texture pointer now; DrawUI
    // later fills this same object with the real image.
    u.texture = Texture::FromPixels(1, 1, TextureFormat::RGBA8, {255, 255, 255, 255});
    u.texture->wrapMode = WrapMode::CLAMP;
  }
  return u.texture.get();
}

void UiSystem::Upload(const PixelImage& pixels, Texture& texture) {
  std::size_t count = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  if (pixels.AlphaOnly()) {
    std::vector<uint8_t> alpha(count);
    // Only the fourth byte of each RGBA pixel is kept, which makes the upload a quarter of the
    // size: 65,536 bytes instead of 262,144 for 256 by 256.
    for (std::size_t i = 0; i < count; ++i) alpha[i] = pixels.Data()[i * 4 + 3];
    texture.SetPixels(pixels.Width(), pixels.Height(), TextureFormat::ALPHA8, std::move(alpha));
  } else {
    texture.SetPixels(pixels.Width(), pixels.Height(), TextureFormat::RGBA8,
                      std::vector<uint8_t>(pixels.Data(), pixels.Data() + count * 4));
  }
}

void UiSystem::RenderPendingThumbnails() {
  if (pendingThumbnails_.empty()) return;
  RenderSystem* render = RenderSystem::Current();
  // Without a device that draws (headless), the painted pictures stand in, silently.
  bool canDraw = render && !render->Device().IsNull();
  for (const Sprite* sprite : pendingThumbnails_) {
    // Sprites skipped here leave the queue as well, and since SpriteTextures asks only once for
    // each, they keep their painted picture.
    if (!canDraw || !sprite->thumbnailOf->Root()) continue;
    auto target = std::make_unique<RenderTexture>(sprite->width, sprite->height);
    ThumbnailView view;
    view.viewDirection = sprite->thumbnailDirection;
    view.background = sprite->thumbnailBackground;
    view.padding = sprite->thumbnailPadding;
    view.lightDirection = sprite->thumbnailLightDirection;
    if (!ThumbnailStage::Render(*render, *sprite->thumbnailOf, *target, view)) {
      Log::Warning("thumbnail {}: nothing to draw in {}", sprite->AssetPath(), sprite->thumbnailOf->AssetPath());
      continue;
    }
    // Handles start at 1 because 0 means no thumbnail. They stay unique only as long as nothing is
    // erased from the map.
    uint64_t id = thumbnails_.size() + 1;
    thumbnails_.emplace(id, std::move(target));
    // The sprite already has an entry from when it was queued, so this call does not trigger a new
    // request and the list being looped over does not grow.
    sprites_.SetThumbnail(sprite, id);
  }
  pendingThumbnails_.clear();
}

// Can be called again without queuing a sprite twice, because Request asks only for sprites that
// have no entry yet. It renders at once, so it must run outside drawing.
void UiSystem::PrepareThumbnails(const AssetDatabase& assets) {
  for (const Sprite* s : assets.All<Sprite>()) {
    if (s->thumbnailOf) sprites_.Request(s);
  }
  RenderPendingThumbnails();
}
