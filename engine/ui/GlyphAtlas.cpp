#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace {
constexpr int PADDING = 1;  // keeps bilinear sampling from bleeding into neighbours
}

GlyphAtlas::GlyphAtlas(int size) : pixels_(size, size) {
  pixels_.SetAlphaOnly(true);
  Clear();
}

void GlyphAtlas::Clear() {
  // White everywhere, transparent: only alpha carries the glyphs. One pass over the pixels.
  uint8_t* p = pixels_.Pixel(0, 0);
  const std::size_t count = static_cast<std::size_t>(pixels_.Width()) * static_cast<std::size_t>(pixels_.Height());
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    p[0] = p[1] = p[2] = 255;
    p[3] = 0;
  }
  pixels_.Touch();
  // Cell (0,0) stays opaque white for untextured quads that share the atlas.
  pixels_.Pixel(0, 0)[3] = 255;
  shelfX_ = 2 * PADDING + 1;
  shelfY_ = PADDING;
  shelfHeight_ = 1;
  ++generation_;
}

GlyphAtlas::Slot GlyphAtlas::Reserve(int w, int h) {
  int size = pixels_.Width();
  if (w + 2 * PADDING > size || h + 2 * PADDING > size) return {};
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (shelfX_ + w + PADDING > size) {
      shelfY_ += shelfHeight_ + PADDING;
      shelfX_ = PADDING;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h + PADDING <= size) {
      Slot s{shelfX_, shelfY_, true};
      shelfX_ += w + PADDING;
      shelfHeight_ = std::max(shelfHeight_, h);
      return s;
    }
    Clear();
  }
  return {};
}

bool GlyphAtlas::Fits(int w, int h) const {
  const int size = pixels_.Width();
  if (w + 2 * PADDING > size || h + 2 * PADDING > size) return false;
  int y = shelfY_;
  if (shelfX_ + w + PADDING > size) y += shelfHeight_ + PADDING;
  return y + h + PADDING <= size;
}

void GlyphAtlas::Write(const Slot& slot, const uint8_t* coverage, int w, int h, int stride) {
  for (int row = 0; row < h; ++row) {
    // Bitmap rows run top to bottom; the atlas's run bottom to top.
    const uint8_t* src = coverage + static_cast<std::size_t>(row) * stride;
    int y = slot.y + (h - 1 - row);
    for (int x = 0; x < w; ++x) pixels_.Pixel(slot.x + x, y)[3] = src[x];
  }
  pixels_.Touch();
}
