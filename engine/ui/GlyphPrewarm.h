#pragma once
// Rasterises ahead what the labels under a node can show, so that a label first drawn in
// play finds its glyphs in the atlas: each label's own characters at its sizes, then
// `charset` (what its texts may change to: digits, the current language's texts) at the
// same sizes. Labels outside any canvas (parked copies of templates) are warmed at the
// scale of every canvas found. Glyphs the atlas has no room for are left to their first draw.
#include <string_view>

class FontLibrary;
class Node;

class GlyphPrewarm {
 public:
  // Answers how many glyphs found no room in their font's atlas.
  static int Under(Node& root, FontLibrary& fonts, std::string_view charset);
};
