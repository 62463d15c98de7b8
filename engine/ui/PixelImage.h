#pragma once
// CPU-side RGBA8 pixels that the user interface draws from (sprites, the glyph atlas).
// Rows run bottom to top, so that texture v grows with y like the canvas. `Version`
// grows with every change, so the renderer knows when to upload again.
#include <cstdint>
#include <vector>

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height) { Resize(width, height); }

  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    ++version_;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint8_t* Data() const { return rgba_.data(); }
  uint8_t* Pixel(int x, int y) { return &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4u]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4u]; }
  uint32_t Version() const { return version_; }
  void Touch() { ++version_; }
  // Only alpha matters (colour is white): the renderer may keep one channel.
  bool AlphaOnly() const { return alphaOnly_; }
  void SetAlphaOnly(bool alphaOnly) { alphaOnly_ = alphaOnly; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
  uint32_t version_ = 0;
  bool alphaOnly_ = false;
};
