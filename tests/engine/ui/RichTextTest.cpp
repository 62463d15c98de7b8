/*
 * Checks that the parser turns marked-up UTF-8 text into a flat list of styled characters. Tests
 * compare two views of that list, the code points and one letter per colour, so a tag that leaks
 * into the text shows up separately from a style that covers the wrong run. The base colour and
 * size passed to Parse apply wherever no tag does.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace {

const Color BASE = Color::White();
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};

std::u32string Codes(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (const auto& c : chars) s += c.code;
  return s;
}

// One letter per character: 'w' base colour, 'r' red, 'g' green, '?' anything else.
std::string Colours(const std::vector<StyledChar>& chars) {
  std::string s;
  // The order of the checks matters only for the fallback: '?' marks a colour that is none of the
  // three constants.
  for (const auto& c : chars) s += c.color == BASE ? 'w' : c.color == RED ? 'r' : c.color == GREEN ? 'g' : '?';
  return s;
}

// A closing tag returns to the enclosing style, not to the base: in the nested case the last r is
// red again. The final case uses a colour without a letter, so '?' proves that it replaced white.
TEST(RichText, TagsStyleTheirRunsAndDisappear) {
  struct Case {
    const char* input;
    std::u32string shown;
    std::string colours;
  } cases[] = {
      {"plain", U"plain", "wwwww"},
      {"a<color=#FF0000>bc</color>d", U"abcd", "wrrw"},
      {"<color=#ff0000>r<color=#00FF00>g</color>r</color>", U"rgr", "rgr"},
      {"<color=\"#00FF00\">q</color>", U"q", "g"},
      {"<b>x</b><i>y</i><size=40>z</size>", U"xyz", "www"},
      {"<color=#FE3E11>Lvl 3</color>", U"Lvl 3", "?????"},
  };
  for (const Case& c : cases) {
    std::vector<StyledChar> out;
    RichText::Parse(c.input, true, BASE, 32.0f, out);
    EXPECT_EQ(Codes(out), c.shown) << c.input;
    EXPECT_EQ(Colours(out), c.colours) << c.input;
  }
}

// A tag counts only when it is well formed and has a partner; otherwise its characters are shown
// in the style around them. In the last case </b> pairs with <b> across the open colour tag, which
// leaves both colour tags without a partner, so all 24 remaining characters are white.
TEST(RichText, MalformedMarkupShowsAsText) {
  struct Case {
    const char* input;
    std::u32string shown;
    std::string colours;
  } cases[] = {
      {"<color=#FF0000>never closed", U"<color=#FF0000>never closed", std::string(27, 'w')},
      {"stray</color>", U"stray</color>", std::string(13, 'w')},
      {"<color=red>x</color>", U"<color=red>x</color>", std::string(20, 'w')},      // names are not colours
      {"<color=#FF00>x</color>", U"<color=#FF00>x</color>", std::string(22, 'w')},  // too short
      {"<blink>x</blink>", U"<blink>x</blink>", std::string(16, 'w')},
      {"a < b > c", U"a < b > c", std::string(9, 'w')},
      {"<size=big>x</size>", U"<size=big>x</size>", std::string(18, 'w')},
      {"<color=#FF0000", U"<color=#FF0000", std::string(14, 'w')},
      // Crossed tags: the outer pair holds; the inner opening it closed over is text.
      {"<color=#FF0000>a<b>b</color>c", U"a<b>bc", "rrrrrw"},
      {"<b><color=#00FF00>x</b></color>", U"<color=#00FF00>x</color>", std::string(24, 'w')},
  };
  for (const Case& c : cases) {
    std::vector<StyledChar> out;
    RichText::Parse(c.input, true, BASE, 32.0f, out);
    EXPECT_EQ(Codes(out), c.shown) << c.input;
    EXPECT_EQ(Colours(out), c.colours) << c.input;
  }
}

TEST(RichText, StylesNestAndUnwind) {
  std::vector<StyledChar> out;
  RichText::Parse("<size=20><b>a<i>b</i></b>c</size>d", true, BASE, 32.0f, out);
  // Stop here if the count is wrong, since the lines below index four characters.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out[0].bold && !out[0].italic && out[0].size == 20.0f);
  EXPECT_TRUE(out[1].bold && out[1].italic && out[1].size == 20.0f);
  // Closing the bold tag must not end the size that encloses it.
  EXPECT_TRUE(!out[2].bold && !out[2].italic && out[2].size == 20.0f);
  EXPECT_TRUE(!out[3].bold && out[3].size == 32.0f);
}

TEST(RichText, MarkupOffKeepsTagsAsTyped) {
  std::vector<StyledChar> out;
  RichText::Parse("<b>x</b>", false, BASE, 32.0f, out);
  EXPECT_EQ(Codes(out), U"<b>x</b>");
}

// A sequence that cannot be decoded gives one U+FFFD for each of its bytes, not one for the whole.
// The literal with \xFF is split in two because the b after it would otherwise be read as another
// hex digit.
TEST(RichText, DecodesUtf8AndReplacesBrokenBytes) {
  struct Case {
    std::string input;
    std::u32string shown;
  } cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE", U"caf\u00E9 \u20AC \U0001F3AE"},
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},          // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) {
    std::vector<StyledChar> out;
    RichText::Parse(c.input, true, BASE, 32.0f, out);
    EXPECT_EQ(Codes(out), c.shown);
  }
}

TEST(RichText, AnyBytesParseIntoAtMostOneCharacterEach) {
  // Random mixes of markup pieces and broken bytes: nothing may crash or read past the end.
  const char* pieces[] = {"<", ">", "/", "=", "#", "color", "size", "b", "i", "FF00AA", "12", "x", " ",
                          "\xE2", "\x82", "\xAC", "\xFF", "\"", "\n"};
  // A fixed seed makes every run try the same 3000 texts, so a failure can be repeated.
  uint32_t seed = 12345;
  // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<StyledChar> out;
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    // Between 0 and 23 pieces are joined, so empty text is possible. Pieces that are broken alone
    // can also line up into a whole character, as E2 82 AC does.
    for (int k = static_cast<int>(next() % 24); k > 0; --k) text += pieces[next() % std::size(pieces)];
    RichText::Parse(text, true, BASE, 32.0f, out);
    // The bound holds because a decoded character uses up at least one byte and a broken byte
    // yields one replacement.
    EXPECT_LE(out.size(), text.size()) << text;
  }
}

}  // namespace
