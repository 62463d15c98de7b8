/*
 * Checks text from line breaking to the quads that reach the sink. Most tests make a label, draw
 * the canvas and inspect the recorded quads, while the wrapping test drives TextLayout directly.
 * Sizes and distances are given in canvas units, but laid-out widths and quad positions are in
 * screen pixels, half as large. Draw returns the sink's own list, so a result is good only until
 * the next draw unless it is copied.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasDrawFixture.h"

namespace {

class TextTest : public CanvasDrawFixture {
 protected:
  Text* Label(const std::string& text, Vector2 size, float fontSize = 40.0f) {
    Node* n = &Element("Label", nullptr, size)->node();
    auto* t = n->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
  }
};

TEST_F(TextTest, ShippedFontLoads) {
  Font* f = fonts.Get("");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->HasGlyph(U'A'));
  EXPECT_TRUE(f->HasGlyph(U'\u00E9'));
  Font::LineMetrics m = f->Metrics(100.0f);
  EXPECT_GT(m.ascent, 50.0f);
  // Descent is negative because it is measured upwards from the baseline.
  EXPECT_LT(m.descent, 0.0f);
  EXPECT_TRUE(log.Lines().empty());
}

// An empty line between two newlines counts as a line, hence four for the third text. The long
// word has no space to break at, so it is split between characters.
TEST_F(TextTest, WrapsAtSpacesAndNewlinesAndBreaksLongWords) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::size_t lines;
  } cases[] = {
      {"Hello world", 1000, true, 1},
      {"Hello world", 200, true, 2},
      {"Hello world", 200, false, 1},
      {"one\ntwo\n\nfour", 1000, true, 4},
      {"Incomprehensibilities", 150, true, 3},
  };
  for (const Case& c : cases) {
    UiMesh scratch;
    TextLayout layout;
    TextSettings s;
    s.rect = {0, 0, c.width, 600};
    s.wrap = c.wrap;
    // The layout scales by this itself, so the rectangle and font size stay in canvas units while
    // the resulting widths are pixels.
    s.scaleFactor = 0.5f;
    std::vector<StyledChar> chars;
    RichText::Parse(c.text, true, Color::White(), 40.0f, chars);
    layout.Build(chars, *fonts.Get(""), s, scratch);
    EXPECT_EQ(layout.Lines().size(), c.lines) << c.text << " in " << c.width;
    for (const auto& line : layout.Lines()) {
      // A line of one character is exempt, since it cannot be broken further even when it is wider
      // than the rectangle.
      if (c.wrap && line.end - line.begin > 1) {
        EXPECT_LE(line.width, c.width * 0.5f + 0.01f) << c.text;
      }
    }
  }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
  Text* t = Label("Wide", {800, 400});
  // Each call draws again, so it sees the alignment set just before it.
  auto bounds = [&] {
    // The limits start inside out, so the first vertex replaces all of them.
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& it : Draw()) {
      for (const auto& v : it.quad.v) {
        lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
        bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
      }
    }
    return Rect::MinMax({lo, bottom}, {hi, top});
  };
  // The label covers x 70..470 and y 380..580 on the screen.
  t->alignment = TextAnchor::UPPER_LEFT;
  Rect r = bounds();
  EXPECT_NEAR(r.x, 70.0f, 3.0f);
  // The vertical checks are looser than the horizontal ones because a line's height also includes
  // room that these letters do not fill.
  EXPECT_GT(r.y + r.height, 560.0f);
  t->alignment = TextAnchor::MIDDLE_CENTER;
  r = bounds();
  EXPECT_NEAR(r.Center().x, 270.0f, 2.0f);
  // For the same reason the ink may sit a little off the middle.
  EXPECT_NEAR(r.Center().y, 480.0f, 6.0f);
  t->alignment = TextAnchor::LOWER_RIGHT;
  r = bounds();
  EXPECT_NEAR(r.x + r.width, 470.0f, 3.0f);
  EXPECT_LT(r.y, 400.0f);
}

TEST_F(TextTest, RichRunsColourTheirGlyphsAndSizesScaleThem) {
  Text* t = Label("ab<color=#FF0000>cd</color><size=80>E</size>E", {1000, 400});
  // The label's own colour is the base for the characters outside the colour tag.
  t->color = Color::Green();
  const auto& items = Draw();
  // One quad is expected for each visible character, so the indices below follow the text with its
  // tags removed: a, b, c, d, large E, normal E.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].quad.v[0].color, Color::Green());
  EXPECT_EQ(items[2].quad.v[0].color, Color::Red());
  EXPECT_EQ(items[3].quad.v[0].color, Color::Red());
  EXPECT_EQ(items[5].quad.v[0].color, Color::Green());
  // Vertex 0 is at the bottom of a quad and vertex 1 at the top, so the height is positive.
  auto height = [](const UiQuad& q) { return q.v[1].position.y - q.v[0].position.y; };
  EXPECT_NEAR(height(items[4].quad), 2.0f * height(items[5].quad), 2.0f);
  // On a half-size screen a 40-unit capital is about 15 pixels tall: rasterised at 20 px.
  EXPECT_NEAR(height(items[5].quad), 40.0f * 0.5f * 0.73f, 2.0f);
  EXPECT_EQ(t->Characters().size(), 6u);
}

// These cases look only for crashes and negative sizes. What is drawn does not matter, for
// instance when nothing fits a 1 x 1 rectangle or a font size is far below one pixel.
TEST_F(TextTest, OddTextsAndRectsLayOutWithoutFault) {
  struct Case {
    const char* text;
    Vector2 size;
  } cases[] = {
      {"", {100, 100}},
      {"x", {0, 0}},
      {"a very long line of words", {1, 1}},
      {"\n\n\n", {100, 100}},
      {"<size=400>BIG</size> small", {50, 50}},
      {"<size=0.01>tiny</size>", {500, 100}},
      {"\xF0\x9F\x8E\xAE \xE2\x9C\x93", {500, 100}},  // a glyph the font lacks, and one it has
      {"   ", {10, 100}},
  };
  for (const Case& c : cases) {
    Text* t = Label(c.text, c.size);
    Draw();
    EXPECT_GE(t->LaidOutSize().x, 0.0f) << c.text;
    // Labels stay in the scene until the test ends, so each is switched off to keep it out of the
    // next draw.
    t->node().SetActive(false);
  }
}

TEST_F(TextTest, ControlCharactersDrawNothing) {
  Label("a\tb\r\nc", {1000, 400});
  EXPECT_EQ(Draw().size(), 3u);  // no replacement boxes for the tab or the carriage return
}

TEST_F(TextTest, MissingFontIsReportedOnceAndFallsBackToTheDefault) {
  Text* t = Label("Still here", {1000, 200});
  t->font = "NoSuchFont";
  Draw();
  // The second draw shows that the failed lookup is remembered and not reported in every frame.
  Draw();
  EXPECT_FALSE(sink.items.empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "[error] font NoSuchFont: cannot read " + fonts.FontsDir() + "/NoSuchFont.ttf");
}

TEST_F(TextTest, WithoutAnyFontLabelsDrawNothingAndKeepTheirText) {
  FontLibrary none("/nonexistent/fonts");
  Text* t = Label("kept", {1000, 200});
  sink.items.clear();
  // The renderer is called directly because the test has to pass its own empty library in place of
  // the fixture's.
  renderer.Draw(sink, {&none, &sprites, 1.0f});
  renderer.Draw(sink, {&none, &sprites, 1.0f});
  EXPECT_TRUE(sink.items.empty());
  EXPECT_EQ(t->text, "kept");
  // Two draws give one line in the log, as with a single missing font.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(TextTest, NotAFontFileIsAClearError) {
  std::string error;
  // Failure comes back as a null pointer with the reason in the string, not as an exception.
  EXPECT_EQ(Font::FromBytes({'n', 'o', 'p', 'e'}, "bad", error), nullptr);
  EXPECT_EQ(error, "not a TrueType font");
}

}  // namespace

namespace {

// Each copy repeats both glyphs, so the quad counts are 2, 4 and 18 for no effect, shadow and
// outline.
TEST_F(TextTest, ShadowAndOutlineDrawCopiesOfTheGlyphsBehindThem) {
  struct Case {
    TextEffect effect;
    std::size_t copies;
  } cases[] = {{TextEffect::NONE, 0}, {TextEffect::SHADOW, 1}, {TextEffect::OUTLINE, 8}};
  Text* t = Label("ab", {1000, 400});
  t->color = Color::White();
  t->effectColor = {0, 0, 0, 0.5f};
  t->effectDistance = {4, -4};
  for (const Case& c : cases) {
    t->effect = c.effect;
    const auto items = Draw();  // a copy: the next draw reuses the sink
    ASSERT_EQ(items.size(), 2 * (c.copies + 1));
    // The last two quads are the glyphs, so this is the a. Its shadow is quad 0, because the
    // copies keep the order of the glyphs.
    const UiQuad& glyph = items[items.size() - 2].quad;
    EXPECT_EQ(glyph.v[0].color, Color::White()) << "the glyphs themselves come last, on top";
    if (c.effect == TextEffect::SHADOW) {
      const UiQuad& shadow = items[0].quad;
      EXPECT_EQ(shadow.v[0].color, (Color{0, 0, 0, 0.5f}));
      // Canvas units on a half-size screen: 4 units are 2 pixels.
      EXPECT_NEAR(shadow.v[0].position.x - glyph.v[0].position.x, 2.0f, 0.01f);
      // The y distance is negative and y points up, so the shadow falls below the glyph.
      EXPECT_NEAR(shadow.v[0].position.y - glyph.v[0].position.y, -2.0f, 0.01f);
    }
  }
}

}  // namespace
