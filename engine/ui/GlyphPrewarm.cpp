/*
 * Gathers, for every font and pixel size in use under a node, the characters to rasterise, then
 * hands them to the fonts. Labels are parsed as rich text first, so inline size changes produce
 * their own entries. Rasterising waits until all labels are collected, which lets shared
 * characters be merged and the more urgent ones go first.
 */
#include "engine/ui/GlyphPrewarm.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

int GlyphPrewarm::Under(Node& root, FontLibrary& fonts, std::string_view charset) {
  std::vector<Canvas*> canvases;
  root.GetComponentsInChildren(canvases, true);
  std::set<float> allScales;
  for (const Canvas* c : canvases) allScales.insert(c->ScaleFactor());

  std::vector<Text*> texts;
  root.GetComponentsInChildren(texts, true);
  // Per font and pixel size, the characters its labels show now.
  std::map<std::pair<Font*, int>, std::u32string> sizes;
  std::vector<StyledChar> chars;
  for (const Text* text : texts) {
    Font* font = fonts.Get(text->font);
    if (!font) continue;
    std::set<float> scales;
    if (const Canvas* canvas = text->node().GetComponentInParent<Canvas>()) {
      scales.insert(canvas->ScaleFactor());
    } else {
      // With no canvas found either, this set is empty and the label adds nothing.
      scales = allScales;
    }
    RichText::Parse(text->text, text->richText, text->color, text->fontSize, chars);
    for (float scale : scales) {
      // Creates the entry even when the label is empty, so the charset is still warmed at its
      // size.
      sizes[{font, TextLayout::PixelSize(text->fontSize, scale)}];
      for (const StyledChar& c : chars) {
        // Control characters such as line breaks are left out; they have no shape to draw.
        if (c.code >= 0x20) sizes[{font, TextLayout::PixelSize(c.size, scale)}] += c.code;
      }
    }
  }
  std::u32string extra;
  for (std::size_t pos = 0; pos < charset.size();) extra += Utf8::Next(charset, pos);
  // Sorting brings duplicates together so they can be erased: "hello" becomes "ehlo".
  auto unique = [](std::u32string& codes) {
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  };
  unique(extra);

  // What is on the labels first: should the atlas run short, the charset loses.
  int missed = 0;
  for (auto& [key, own] : sizes) {
    unique(own);
    missed += key.first->Prewarm(own, key.second);
  }
  for (auto& [key, own] : sizes) missed += key.first->Prewarm(extra, key.second);
  return missed;
}
