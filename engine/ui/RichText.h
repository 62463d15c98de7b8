#pragma once
// Rich-text markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>, <b>, <i>,
// each closed by its </tag>. Tags nest. Anything that is not a well-formed, matched tag
// is text: an unknown tag, a bad colour, a closing tag without its opening, an opening
// tag never closed. A closing tag that matches an outer opening also closes what was
// opened inside it (those inner openings then show as text).
#include <string_view>
#include <vector>

#include "engine/data/Color.h"

struct StyledChar {
  char32_t code = 0;
  Color color;
  float size = 0.0f;  // font size of this character
  bool bold = false;
  bool italic = false;
};

namespace RichText {
// Decodes `text` (UTF-8) into characters with their style; `markup` false keeps every tag
// as text. `out` is cleared first and keeps its capacity.
void Parse(std::string_view text, bool markup, Color baseColor, float baseSize, std::vector<StyledChar>& out);
// Room in the parser's scratch (per thread) for texts of up to `bytes` bytes, so that parsing
// them allocates nothing.
void Reserve(std::size_t bytes);
}  // namespace RichText
