/*
 * Checks that glyphs can be put into a font's atlas ahead of drawing. One test warms a label and a
 * set of digits, then uses the atlas version to show that later draws add nothing, and compares
 * the result with a font that was not warmed. The other fills the atlas and checks that glyphs
 * handed out earlier keep their place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GlyphPrewarm.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasDrawFixture.h"

namespace {

class GlyphPrewarmTest : public CanvasDrawFixture {
 protected:
  Text* Label(const std::string& text, float fontSize) {
    auto* t = Element("Label", nullptr, {800, 200})->node().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
  }
  // The coverage under each drawn glyph quad, read back from the atlas.
  static std::vector<std::vector<uint8_t>> Coverage(const std::vector<RecordingSink::Item>& items, const Font& font) {
    const PixelImage& atlas = font.Atlas().Pixels();
    std::vector<std::vector<uint8_t>> out;
    for (const auto& item : items) {
      // Corners 0 and 2 are opposite, so they bound the glyph's cell in the atlas.
      const Vector2 uv0 = item.quad.v[0].uv, uv1 = item.quad.v[2].uv;
      // Multiplying by the atlas size gives pixel edges. Adding 0.5 before the cast rounds to the
      // nearest, so 11.9999 becomes 12 and not 11.
      const int x0 = static_cast<int>(uv0.x * atlas.Width() + 0.5f), x1 = static_cast<int>(uv1.x * atlas.Width() + 0.5f);
      const int y0 = static_cast<int>(uv0.y * atlas.Height() + 0.5f), y1 = static_cast<int>(uv1.y * atlas.Height() + 0.5f);
      std::vector<uint8_t> cell;
      for (int y = y0; y < y1; ++y) {
        // Compares just the alpha channel, row by row.
        for (int x = x0; x < x1; ++x) cell.push_back(atlas.Pixel(x, y)[3]);
      }
      out.push_back(std::move(cell));
    }
    return out;
  }
};

TEST_F(GlyphPrewarmTest, WarmedLabelsDrawTheSameGlyphsWithoutRasterisingInTheFrame) {
  Text* score = Label("Wave 12", 40.0f);
  Font& font = *fonts.Get("");
  // Zero means nothing was left out; the test below gets more than zero from an atlas that runs
  // full.
  EXPECT_EQ(GlyphPrewarm::Under(scene->Root(), fonts, "0123456789"), 0);
  // The version changes when atlas pixels do, so an equal number after a draw means no glyph was
  // rasterised in it.
  const uint32_t warmed = font.Atlas().Pixels().Version();

  const auto warm = Draw();
  EXPECT_EQ(font.Atlas().Pixels().Version(), warmed) << "the label's own glyphs were ready";
  // The 3 and 4 are not in the label that was warmed, so they can be ready only through the
  // charset.
  score->text = "Wave 34";
  // Taken as a copy, because Draw returns a reference to the sink's list, which is cleared and
  // refilled below.
  const auto changed = Draw();
  EXPECT_EQ(font.Atlas().Pixels().Version(), warmed) << "digits of the charset were ready";

  // The same label in a font that rasterises on first draw: same quads, same pixels.
  FontLibrary cold{FontLibrary::DefaultFontsDir()};
  // Draw would use the warmed fonts, so the renderer is called directly and the list has to be
  // cleared by hand.
  sink.items.clear();
  renderer.Draw(sink, {&cold, &sprites, 1.0f});
  ASSERT_EQ(sink.items.size(), changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(sink.items[i].quad.v[k].position, changed[i].quad.v[k].position);
  }
  // The two atlases may place a glyph differently, so the pixels under the quads are compared and
  // not the texture coordinates.
  EXPECT_EQ(Coverage(sink.items, *cold.Get("")), Coverage(changed, font));
}

TEST_F(GlyphPrewarmTest, AFullAtlasIsNeverEmptiedForWarming) {
  Font& font = *fonts.Get("");
  const Font::Glyph before = font.GetGlyph(U'A', 40);
  const uint32_t generation = font.Atlas().Generation();
  // Glyphs this large fill the atlas after a handful.
  EXPECT_GT(font.Prewarm(U"BCDEFGHIJKLMNOPQRSTUVWXYZ", 512), 0);
  // Emptying the atlas would invalidate coordinates that quads already use, so warming has to stop
  // when it is full, leaving the generation and the glyph A as they were.
  EXPECT_EQ(font.Atlas().Generation(), generation);
  const Font::Glyph after = font.GetGlyph(U'A', 40);
  EXPECT_EQ(after.uv0, before.uv0);
  EXPECT_EQ(after.uv1, before.uv1);
}

}  // namespace
