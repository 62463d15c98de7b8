#pragma once
// A label: UTF-8 text in a font shipped under assets/fonts, laid out in the element's
// rectangle. With `richText`, colour, size, bold and italic tags apply (see RichText.h);
// malformed markup shows as typed. The layout is kept until something it depends on
// changes, so a steady label costs a copy of its quads per frame.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

class Font;

class Text : public Graphic {
 public:
  std::string text;
  std::string font;        // file stem under assets/fonts; empty for the default font
  float fontSize = 32.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;

  void SetText(std::string value) { text = std::move(value); }
  // Size of the last layout in canvas units (zero before the first draw).
  Vector2 LaidOutSize() const { return laidOut_; }
  // The characters of the last layout with their styles, tags removed.
  const std::vector<StyledChar>& Characters() const { return chars_; }

  void PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) override;

  static void Reflect(Reflector<Text>& r) {
    r.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
  }

 private:
  struct Key {
    std::string text, font;
    float fontSize = 0, lineSpacing = 0, scale = 0;
    TextAnchor alignment{};
    bool richText = false, wrap = false;
    Color color;
    Rect rect;
    const Font* fontPtr = nullptr;
    uint32_t atlasGeneration = 0;
    bool operator==(const Key&) const = default;
  };
  void Rebuild(Font& f, const Rect& rect, float scale);

  Key built_;
  bool hasBuilt_ = false;
  UiMesh cached_;
  std::vector<StyledChar> chars_;
  TextLayout layout_;
  Vector2 laidOut_{};
};
