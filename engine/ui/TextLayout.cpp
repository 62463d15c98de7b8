/*
 * Turns styled characters into glyph quads in two passes over shared state. BreakLines fills
 * lines_ and advances_ in screen pixels, then Emit reads both to place the glyphs and divides by
 * the scale to get canvas units. Both passes must see the same characters and settings, because
 * lines and advances are indexes into that character list.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

// Rounds to a whole pixel and keeps the result in 1 to 512: size 32 at scale 1.5 gives 48, and
// size 0 still gives 1.
int TextLayout::PixelSize(float size, float scaleFactor) {
  return std::clamp(static_cast<int>(std::lround(size * scaleFactor)), 1, 512);
}

void TextLayout::BreakLines(const std::vector<StyledChar>& chars, Font& font, const TextSettings& s) {
  lines_.clear();
  advances_.resize(chars.size());
  float maxWidth = s.rect.width * s.scaleFactor;
  Line line;
  float width = 0.0f;
  // SIZE_MAX means the current line has no space to break at yet.
  std::size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0.0f;
  auto close = [&](std::size_t end, float w, std::size_t next) {
    line.end = end;
    line.width = w;
    lines_.push_back(line);
    line = Line{};
    line.begin = next;
    lastSpace = SIZE_MAX;
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    if (c.code == U'\n') {
      advances_[i] = 0.0f;
      // The newline belongs to neither line: this one ends before it and the next begins after it.
      close(i, width, i + 1);
      width = 0.0f;
      continue;
    }
    float px = static_cast<float>(PixelSize(c.size, s.scaleFactor));
    float adv = 0.0f;
    if (c.code == U'\t') {
      adv = 4.0f * font.Advance(U' ', px);
    } else if (c.code >= 0x20) {  // other control characters (a stray '\r') take no room
      adv = font.Advance(c.code, px);
      // Kerning applies only between neighbours of equal size on the same line.
      if (i > line.begin && chars[i - 1].size == c.size) adv += font.Kerning(chars[i - 1].code, c.code, px);
    }
    advances_[i] = adv;
    if (IsSpace(c.code)) {
      lastSpace = i;
      // Taken before the space's own advance is added, so a line broken here does not count its
      // trailing space when it is centred or right-aligned.
      widthAtSpace = width;
    } else if (s.wrap && i > line.begin && width + adv > maxWidth + 0.01f) {
      if (lastSpace != SIZE_MAX && lastSpace > line.begin) {
        // Saved first because close() resets lastSpace. With 10-pixel advances and a width of 45,
        // "ab cd" overflows at 'd' (40 + 10): the line closes as "ab" with width 20, and the new
        // one starts at 'c' with width 10 before 'd' is added.
        std::size_t from = lastSpace + 1;
        close(lastSpace, widthAtSpace, from);
        width = 0.0f;
        for (std::size_t k = from; k < i; ++k) width += advances_[k];
      } else {
        // With no space to go back to, the word is split just before this character.
        close(i, width, i);
        width = 0.0f;
      }
    }
    width += adv;
  }
  // The last line is closed even when empty, so an empty text or a final newline yields a line of
  // the base size.
  close(chars.size(), width, chars.size());
  // Heights from the largest character of each line; empty lines take the base size.
  StyledChar base;
  base.size = s.baseSize;
  for (Line& l : lines_) {
    float asc = 0.0f, h = 0.0f;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      Font::LineMetrics m = font.Metrics(static_cast<float>(PixelSize(chars[i].size, s.scaleFactor)));
      asc = std::max(asc, m.ascent);
      h = std::max(h, m.LineHeight());
    }
    if (l.begin >= l.end) {
      Font::LineMetrics m = font.Metrics(static_cast<float>(PixelSize(base.size, s.scaleFactor)));
      asc = m.ascent;
      h = m.LineHeight();
    }
    l.ascent = asc;
    l.height = h * s.lineSpacing;
  }
}

Vector2 TextLayout::Emit(const std::vector<StyledChar>& chars, Font& font, const TextSettings& s, UiMesh& mesh) {
  float scale = s.scaleFactor;
  Rect r{s.rect.x * scale, s.rect.y * scale, s.rect.width * scale, s.rect.height * scale};
  float total = 0.0f, widest = 0.0f;
  for (const Line& l : lines_) {
    total += l.height;
    widest = std::max(widest, l.width);
  }
  // The anchors are declared row by row, three to a row: MIDDLE_RIGHT is 5, so column 2 and row 1.
  int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  // Upper edge of the whole block; y grows upwards, so each line then moves it down by its height.
  float top = row == 0 ? r.y + r.height : (row == 1 ? r.y + r.height * 0.5f + total * 0.5f : r.y + total);
  float inv = 1.0f / scale;
  for (const Line& l : lines_) {
    float baseline = top - l.ascent;
    float pen = col == 0 ? r.x : (col == 1 ? r.x + (r.width - l.width) * 0.5f : r.x + r.width - l.width);
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const StyledChar& c = chars[i];
      if (c.code < 0x20) {
        pen += advances_[i];
        continue;
      }
      int px = PixelSize(c.size, scale);
      const Font::Glyph& g = font.GetGlyph(c.code, px);
      if (g.visible) {
        Vector2 lo{(pen + g.x0) * inv, (baseline + g.y0) * inv}, hi{(pen + g.x1) * inv, (baseline + g.y1) * inv};
        float shear = c.italic ? 0.2f : 0.0f;
        auto vert = [&](Vector2 p, Vector2 uv) {
          // The slant is measured from the baseline, so italic glyphs lean right above it, lean
          // left below it and keep their place on the line.
          return UiVertex{{p.x + shear * (p.y - baseline * inv), p.y}, uv, c.color};
        };
        int copies = c.bold ? 2 : 1;
        // Bold draws the glyph twice, shifted by 4% of its size but at least one pixel: 2 pixels
        // at size 50, 1 at size 20. The advance is not widened.
        float boldShift = std::max(1.0f, px * 0.04f) * inv;
        for (int k = 0; k < copies; ++k) {
          float dx = k * boldShift;
          mesh.quads.push_back({{vert({lo.x + dx, lo.y}, g.uv0), vert({lo.x + dx, hi.y}, {g.uv0.x, g.uv1.y}),
                                 vert({hi.x + dx, hi.y}, g.uv1), vert({hi.x + dx, lo.y}, {g.uv1.x, g.uv0.y})}});
        }
      }
      pen += advances_[i];
    }
    top -= l.height;
  }
  return {widest * inv, total * inv};
}

Vector2 TextLayout::Build(const std::vector<StyledChar>& chars, Font& font, const TextSettings& settings, UiMesh& mesh) {
  TextSettings s = settings;
  // Emit divides by the scale, so zero or less is replaced by 1.
  if (s.scaleFactor <= 0.0f) s.scaleFactor = 1.0f;
  mesh.texture = {&font.Atlas().Pixels(), 0};
  BreakLines(chars, font, s);
  // The mesh may already hold quads; a second Emit must drop only those added by the first.
  std::size_t first = mesh.quads.size();
  uint32_t generation = font.Atlas().Generation();
  Vector2 size = Emit(chars, font, s, mesh);
  // The atlas filled up and was emptied half-way: the earlier glyphs moved, lay out again.
  if (font.Atlas().Generation() != generation) {
    mesh.quads.resize(first);
    size = Emit(chars, font, s, mesh);
  }
  return size;
}
