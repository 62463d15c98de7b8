/*
 * Makes textures from pixels handed in by code or from a few loaded parameters. OnLoaded picks a
 * pattern by the generator's name, fills a square RGBA8 image and passes it on. Both ways end in
 * SetPixels, which sets size, format and data together and raises the version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
// Ids count up from 1, and destroying a texture does not give its id back.
uint32_t NextTextureId() {
  static uint32_t next = 1;
  return next++;
}

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
// 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void PutPixel(std::vector<uint8_t>& px, int i, Color c) {
  px[static_cast<std::size_t>(i) * 4 + 0] = Byte(c.r);
  px[static_cast<std::size_t>(i) * 4 + 1] = Byte(c.g);
  px[static_cast<std::size_t>(i) * 4 + 2] = Byte(c.b);
  px[static_cast<std::size_t>(i) * 4 + 3] = Byte(c.a);
}

// Small integer hash: stable speckles whatever the platform.
float Hash01(int x, int y) {
  // Done in unsigned arithmetic, where overflow wraps by definition. The low 16 bits over 65535
  // give a result from 0 to 1, both ends included.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
}  // namespace

Texture::Texture() : id_(NextTextureId()) {}
Texture::~Texture() = default;

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels) {
  auto t = std::make_unique<Texture>();
  t->SetPixels(width, height, format, std::move(pixels));
  return t;
}

std::unique_ptr<Texture> Texture::Solid(Color color) {
  std::vector<uint8_t> px(4);
  PutPixel(px, 0, color);
  return FromPixels(1, 1, TextureFormat::RGBA8, std::move(px));
}

void Texture::SetPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  format_ = format;
  pixels_ = std::move(pixels);
  const std::size_t need = static_cast<std::size_t>(width_) * height_ * (format == TextureFormat::RGBA8 ? 4 : 1);
  // Surplus bytes are cut off too, so the buffer matches size and format exactly: 2 by 2 RGBA8
  // keeps 16.
  pixels_.resize(need);  // a short buffer reads as black rather than past its end
  ++version_;
}

void Texture::Reflect(Reflector<Texture>& r) {
  r.Field("generator", &Texture::generator)
      .Field("size", &Texture::size)
      .Field("cells", &Texture::cells)
      .Field("colorA", &Texture::colorA)
      .Field("colorB", &Texture::colorB)
      .Field("filterMode", &Texture::filterMode)
      .Field("wrapMode", &Texture::wrapMode);
}

void Texture::OnLoaded() {
  // An unknown name only logs: no branch below matches it, so each pixel keeps colorA, just as for
  // "solid".
  if (generator != "solid" && generator != "checker" && generator != "gradient" && generator != "radial" &&
      generator != "noise") {
    Log::Error("texture {}: no generator \"{}\" (known: solid, checker, gradient, radial, noise); drawing it solid",
               AssetPath(), generator);
  }
  const int n = std::clamp(size, 1, 2048);
  const int c = std::max(cells, 1);
  std::vector<uint8_t> px(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Samples at pixel centres, which keeps patterns symmetric: with n = 4, u is 0.125, 0.375,
      // 0.625, 0.875.
      const float u = (x + 0.5f) / n;
      const float v = (y + 0.5f) / n;
      Color col = colorA;
      if (generator == "checker") {
        // Integer division turns a pixel into its cell: n = 4 and c = 2 give columns 0, 0, 1, 1.
        // Cells whose column and row add up to an even number take colorA.
        col = ((x * c / n) + (y * c / n)) % 2 == 0 ? colorA : colorB;
      } else if (generator == "gradient") {
        col = Color::Lerp(colorA, colorB, v);
      } else if (generator == "radial") {
        // Doubled so that the middle of an edge is at 1; corners reach about 1.41 and are clamped
        // to colorB.
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        const float t = std::clamp(d, 0.0f, 1.0f);
        // Smoothstep, flat at both ends: t = 0.25 becomes 0.15625.
        col = Color::Lerp(colorA, colorB, t * t * (3.0f - 2.0f * t));
      } else if (generator == "noise") {
        // Hashes the cell rather than the pixel, so each cell is one flat colour.
        col = Color::Lerp(colorA, colorB, Hash01(x * c / n, y * c / n));
      }
      PutPixel(px, y * n + x, col);
    }
  }
  SetPixels(n, n, TextureFormat::RGBA8, std::move(px));
}

RenderTexture::RenderTexture(int width, int height) {
  // At least 1 by 1, whereas SetPixels accepts an empty image.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  wrapMode = WrapMode::CLAMP;
}
