/*
 * Wraps stb_truetype to give text layout its metrics and the renderer its glyph quads. A font is
 * built from bytes it owns; measurements are scaled from font units on each call, while bitmaps
 * are made on demand, written to the atlas and cached by glyph index and pixel size. The cache is
 * valid for one atlas generation only, so every path that may empty the atlas compares generations
 * before trusting or storing an entry.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

// Private to this file: the debug overlay's ImGui uses the system library's rasteriser, whose
// packing functions must not be these (built without the rectangle packer).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

// stb's font info points into the bytes rather than copying them, so both live together and the
// bytes must not change after initialisation.
struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return nullptr;
  }
  // One read of the whole file; a font is hundreds of kilobytes.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0u);
  // An empty file passes this check with a zero-byte read and is then refused by FromBytes as not
  // a font.
  if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read " + path;
    return nullptr;
  }
  auto font = FromBytes(std::move(bytes), path, error);
  if (!font) error = path + ": " + error;
  return font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name, std::string& error) {
  std::unique_ptr<Font> font(new Font());
  // The bytes move to their final home before stb sees them, since it keeps the pointer it is
  // given.
  font->impl_->bytes = std::move(bytes);
  font->name_ = std::move(name);
  const unsigned char* data = font->impl_->bytes.data();
  // Inputs shorter than 12 bytes are refused before stb reads from them. Index 0 picks the first
  // font when the data is a collection.
  int offset = font->impl_->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    error = "not a TrueType font";
    return nullptr;
  }
  return font;
}

Font::LineMetrics Font::Metrics(float pixelSize) const {
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  // Scale is pixels per font unit: with 2048 units to the em, 16 pixels gives 1/128, so an ascent
  // of 1536 units becomes 12 pixels.
  float s = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
  return {a * s, d * s, g * s};
}

int Font::GlyphIndex(char32_t code) const {
  int g = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(code));
  // Index 0 means the font has no such glyph. If both substitutes are missing too, 0 is returned
  // and the font's own missing-glyph shape is used.
  if (g == 0 && code != U'\uFFFD') g = stbtt_FindGlyphIndex(&impl_->info, 0xFFFD);
  if (g == 0) g = stbtt_FindGlyphIndex(&impl_->info, '?');
  return g;
}

// Asks stb directly, because GlyphIndex would hide a missing character behind its substitute.
bool Font::HasGlyph(char32_t code) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(code)) != 0; }

float Font::Advance(char32_t code, float pixelSize) const {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(code), &adv, &lsb);
  return adv * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  int k = stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right));
  return k * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

uint64_t Font::Key(int index, int pixelSize) {
  // The size takes the low 16 bits, which the clamp to 512 in both callers guarantees is enough.
  // Index 3 at size 20 gives 3 * 65536 + 20 = 196628.
  return (static_cast<uint64_t>(index) << 16) | static_cast<uint64_t>(pixelSize);
}

int Font::Prewarm(std::u32string_view codes, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  int missed = 0;
  for (char32_t code : codes) {
    // Entries from an older generation do not count as present: their atlas cells are gone.
    if (glyphsGeneration_ == atlas_.Generation() && glyphs_.count(Key(GlyphIndex(code), pixelSize))) continue;
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, GlyphIndex(code), scale, scale, &x0, &y0, &x1, &y1);
    // Emptying the atlas here would throw away the glyphs on screen for ones maybe never shown.
    if (x1 > x0 && y1 > y0 && !atlas_.Fits(x1 - x0, y1 - y0)) {
      ++missed;
      continue;
    }
    GetGlyph(code, pixelSize);
  }
  return missed;
}

// Characters that share a substitute share one entry, as the key uses the glyph index and not the
// character.
const Font::Glyph& Font::GetGlyph(char32_t code, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (glyphsGeneration_ != atlas_.Generation()) {
    glyphs_.clear();
    glyphsGeneration_ = atlas_.Generation();
  }
  int index = GlyphIndex(code);
  uint64_t key = Key(index, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph g;
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    GlyphAtlas::Slot slot = atlas_.Reserve(w, h);
    // A full atlas was emptied: glyphs cached before now point at nothing.
    if (glyphsGeneration_ != atlas_.Generation()) {
      glyphs_.clear();
      glyphsGeneration_ = atlas_.Generation();
    }
    if (slot.ok) {
      scratch_.assign(static_cast<std::size_t>(w) * h, 0);
      stbtt_MakeGlyphBitmap(&impl_->info, scratch_.data(), w, h, w, scale, scale, index);
      atlas_.Write(slot, scratch_.data(), w, h, w);
      float inv = 1.0f / static_cast<float>(atlas_.Size());
      g.x0 = static_cast<float>(x0);
      g.x1 = static_cast<float>(x1);
      // Negating swaps the ends: a stb box from -10 to 2 becomes y0 = -2 and y1 = 10. The atlas
      // stores rows bottom to top, so uv0 matches the lower-left corner.
      g.y0 = static_cast<float>(-y1);  // stb boxes grow downwards
      g.y1 = static_cast<float>(-y0);
      g.uv0 = {slot.x * inv, slot.y * inv};
      g.uv1 = {(slot.x + w) * inv, (slot.y + h) * inv};
      g.visible = true;
    }
  }
  // Blank glyphs and those too large for the atlas are cached as well, as invisible, so they are
  // not measured again on every request.
  return glyphs_.emplace(key, g).first->second;
}
