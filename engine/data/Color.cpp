/*
 * Reads hex text into float components, blends two colours and packs one into 32 bits. Parsing
 * divides each byte by 255 and packing multiplies back and rounds, so byte values survive the
 * round trip; neither applies a gamma curve.
 */
#include "engine/data/Color.h"

#include <algorithm>
#include <cmath>

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Six digits leave the last slot alone, so alpha stays 1: "#FF8000" gives 1, 0.502, 0, 1.
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]);
    int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

Color Color::Lerp(Color x, Color y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

uint32_t Color::ToRGBA8() const {
  // Clamped before scaling, so an HDR 1.5 packs as 255 and cannot spill into the neighbouring
  // byte.
  auto q = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
}
