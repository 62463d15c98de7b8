#pragma once
// Lines, wrapping and alignment of styled characters in a rectangle, into glyph quads.
// Glyphs are rasterised at their size times the canvas scale, so they are sharp on the
// screen; the quads come back in canvas units.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/FieldTraits.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMesh.h"

class Font;

enum class TextAnchor {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};

template <>
struct EnumTraits<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> entries{{
      {TextAnchor::UPPER_LEFT, "UPPER_LEFT"}, {TextAnchor::UPPER_CENTER, "UPPER_CENTER"},
      {TextAnchor::UPPER_RIGHT, "UPPER_RIGHT"}, {TextAnchor::MIDDLE_LEFT, "MIDDLE_LEFT"},
      {TextAnchor::MIDDLE_CENTER, "MIDDLE_CENTER"}, {TextAnchor::MIDDLE_RIGHT, "MIDDLE_RIGHT"},
      {TextAnchor::LOWER_LEFT, "LOWER_LEFT"}, {TextAnchor::LOWER_CENTER, "LOWER_CENTER"},
      {TextAnchor::LOWER_RIGHT, "LOWER_RIGHT"}}};
};

struct TextSettings {
  Rect rect;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool wrap = true;          // break lines wider than the rectangle, at spaces when possible
  float lineSpacing = 1.0f;  // multiple of the font's line height
  float baseSize = 32.0f;    // size of empty lines
  float scaleFactor = 1.0f;  // screen pixels per canvas unit
};

class TextLayout {
 public:
  struct Line {
    std::size_t begin = 0, end = 0;  // characters drawn on this line
    float width = 0.0f;              // pixels
    float ascent = 0.0f, height = 0.0f;
  };

  // Fills `mesh` (quads appended, texture set to the font's atlas). Answers the size the
  // text takes, in canvas units.
  Vector2 Build(const std::vector<StyledChar>& chars, Font& font, const TextSettings& settings, UiMesh& mesh);
  const std::vector<Line>& Lines() const { return lines_; }
  // Room for texts of up to `chars` characters, so that laying them out allocates nothing.
  void Reserve(std::size_t chars) {
    advances_.reserve(chars);
    lines_.reserve(chars / 8 + 1);
  }
  // The pixel size glyphs of a font size are rasterised at.
  static int PixelSize(float size, float scaleFactor);

 private:
  void BreakLines(const std::vector<StyledChar>& chars, Font& font, const TextSettings& s);
  Vector2 Emit(const std::vector<StyledChar>& chars, Font& font, const TextSettings& s, UiMesh& mesh);

  std::vector<Line> lines_;
  std::vector<float> advances_;
};
