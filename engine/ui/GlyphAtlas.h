#pragma once
// One texture of rasterised glyphs, packed in shelves. Glyphs are white with their
// coverage in alpha, so that vertex colours tint them. When the atlas is full it is
// emptied and its generation grows: whoever kept uv coordinates must lay out again.
#include <cstdint>

#include "engine/ui/PixelImage.h"

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024);

  struct Slot {
    int x = 0, y = 0;  // lower-left pixel of the glyph's cell
    bool ok = false;
  };
  // Reserves a cell of w x h pixels (plus padding). Empties the atlas when it is full;
  // `ok` is false only for a glyph larger than the whole atlas.
  Slot Reserve(int w, int h);
  // Whether Reserve(w, h) would find room without emptying the atlas.
  bool Fits(int w, int h) const;
  // Copies a top-to-bottom coverage bitmap into the cell at `slot`.
  void Write(const Slot& slot, const uint8_t* coverage, int w, int h, int stride);

  const PixelImage& Pixels() const { return pixels_; }
  uint32_t Generation() const { return generation_; }
  int Size() const { return pixels_.Width(); }

 private:
  void Clear();

  PixelImage pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint32_t generation_ = 0;
};
