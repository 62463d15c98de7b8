#pragma once
// A TrueType font with its own glyph atlas. Sizes are em sizes in pixels. Glyphs are
// rasterised the first time they are asked for at a size, then served from the atlas.
// Characters the font lacks show as U+FFFD (or '?' when it lacks that too).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/ui/GlyphAtlas.h"

class Font {
 public:
  // Null with a reason in `error` when the file cannot be read or is no font.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }

  struct LineMetrics {
    float ascent = 0.0f;   // above the baseline
    float descent = 0.0f;  // below the baseline, negative
    float lineGap = 0.0f;
    float LineHeight() const { return ascent - descent + lineGap; }
  };
  LineMetrics Metrics(float pixelSize) const;
  float Advance(char32_t code, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  bool HasGlyph(char32_t code) const;

  struct Glyph {
    // Bitmap box relative to the pen on the baseline, pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vector2 uv0, uv1;
    bool visible = false;  // spaces and failed glyphs draw nothing
  };
  // [Limit: pixelSize 1..512] Rasterises on first use; the reference lives until the
  // atlas generation changes.
  const Glyph& GetGlyph(char32_t code, int pixelSize);
  // Rasterises `codes` at a size ahead of their first draw, as far as the atlas has room:
  // it never empties the atlas. Answers how many glyphs found no room.
  int Prewarm(std::u32string_view codes, int pixelSize);
  const GlyphAtlas& Atlas() const { return atlas_; }

 private:
  struct Impl;
  Font();
  int GlyphIndex(char32_t code) const;
  static uint64_t Key(int index, int pixelSize);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  GlyphAtlas atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  uint32_t glyphsGeneration_ = 0;
  std::vector<unsigned char> scratch_;
};
