#pragma once
// A label: UTF-8 text in a font shipped under assets/fonts, laid out in the element's
// rectangle. With `richText`, colour, size, bold and italic tags apply (see RichText.h);
// malformed markup shows as typed. The layout is kept until something it depends on
// changes, so a steady label costs a copy of its quads per frame.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

class Font;

// Keeps a label readable over a busy background: a copy of the glyphs behind them, moved
// by `effectDistance` (SHADOW), or eight copies around them (OUTLINE).
enum class TextEffect { NONE, SHADOW, OUTLINE };

template <>
struct EnumTraits<TextEffect> {
  static constexpr std::array<std::pair<TextEffect, std::string_view>, 3> entries{{
      {TextEffect::NONE, "NONE"},
      {TextEffect::SHADOW, "SHADOW"},
      {TextEffect::OUTLINE, "OUTLINE"},
  }};
};

class Text : public Graphic {
 public:
  std::string text;
  std::string font;        // file stem under assets/fonts; empty for the default font
  float fontSize = 32.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  TextEffect effect = TextEffect::NONE;
  Color effectColor{0.0f, 0.0f, 0.0f, 0.8f};  // its alpha multiplies each glyph's
  Vector2 effectDistance{3.0f, -3.0f};        // canvas units

  void SetText(std::string value) { text = std::move(value); }
  // Size of the last layout in canvas units (zero before the first draw).
  Vector2 LaidOutSize() const { return laidOut_; }
  // The characters of the last layout with their styles, tags removed.
  const std::vector<StyledChar>& Characters() const { return chars_; }

  void PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) override;
  // A label first shown in play (a popup, a combo) has its room from when it was made. Asked
  // again (its effect set since), it keeps the room it has and tops up the effect's copies.
  void PrepareForPlay() override { Reserve(std::max(FirstRoom(), chars_.capacity())); }
  // Room for a text of `chars` characters that will be set later (a translation, say), in
  // the text itself and in every buffer a build fills.
  void MakeRoomFor(std::size_t chars) {
    text.reserve(chars);
    Reserve(chars);
  }

  static void Reflect(Reflector<Text>& r) {
    r.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("effect", &Text::effect)
        .Field("effectColor", &Text::effectColor)
        .Field("effectDistance", &Text::effectDistance);
  }

 private:
  struct Key {
    std::string text, font;
    float fontSize = 0, lineSpacing = 0, scale = 0;
    TextAnchor alignment{};
    bool richText = false, wrap = false;
    Color color;
    TextEffect effect{};
    Color effectColor;
    Vector2 effectDistance;
    Rect rect;
    const Font* fontPtr = nullptr;
    uint32_t atlasGeneration = 0;
    bool operator==(const Key&) const = default;
  };
  static constexpr std::size_t MIN_ROOM = 16;  // characters
  // Headroom over the text it has, so that a counter gaining digits or a message a few words
  // longer than the last does not allocate in play.
  std::size_t FirstRoom() const { return std::max<std::size_t>(2 * text.size(), MIN_ROOM); }
  // Room for texts of up to `chars` characters in every buffer a build fills.
  void Reserve(std::size_t chars);
  void Rebuild(Font& f, const Rect& rect, float scale);
  // Puts the effect's copies of the glyph quads before them.
  void AddEffect();

  Key built_;
  bool hasBuilt_ = false;
  UiMesh cached_;
  std::vector<StyledChar> chars_;
  TextLayout layout_;
  Vector2 laidOut_{};
};
