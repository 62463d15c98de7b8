/*
 * Parses JSON texts through JsonDocument and reads them back through its views, checking values,
 * member order, repeated names and error messages. Parse answers false and fills the error text on
 * failure, and leaves a null root, not a half-built tree. On success the dump is compared with an
 * expected text, which checks kinds as well as values, since 1500.0 and 1500 are written
 * differently. A document can be parsed into again, which clears the repeated names noted before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace {

// Nested(2, "7") gives [[7]]; with no inner text the innermost array is empty, so depth is still
// the number of levels.
std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

std::string Repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(JsonTest, EveryFailureIsAnsweredNeverThrownOrOverflowingTheStack) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // a prefix
  };
  // The 60000 and 100000 levels could exhaust the stack of a reader that recursed once per level,
  // while MAX_DEPTH + 1 checks the limit itself. The syntax case is reported at column 8, the
  // closing brace after the extra comma.
  const Case cases[] = {
      {"deep nesting, then another member", R"({"a":)" + Nested(60000) + R"(,"b":1})",
       "arrays and objects nested deeper than 256 levels"},
      {"deep objects", Repeated(R"({"a":)", 100000), "arrays and objects nested deeper than 256 levels"},
      {"one level too deep", Nested(JsonDocument::MAX_DEPTH + 1), "arrays and objects nested deeper than 256 levels"},
      {"beyond a double", R"({"unknown":[1, 1e400]})",
       "[json.exception.out_of_range.406] number overflow parsing '1e400' at byte "},
      {"beyond a double, negative", "-1e400", "[json.exception.out_of_range.406] number overflow parsing '-1e400'"},
      {"ill-formed UTF-8", "\"\xC3(\"", "[json.exception.parse_error.101]"},
      {"lone surrogate escape", R"("\udc80")", "[json.exception.parse_error.101]"},
      {"syntax", R"({"a":1,})", "[json.exception.parse_error.101] parse error at line 1, column 8"},
      {"trailing text", "{} {}", "[json.exception.parse_error.101]"},
      {"empty", "", "[json.exception.parse_error.101]"},
  };
  for (const Case& c : cases) {
    JsonDocument doc;
    std::string error;
    EXPECT_FALSE(doc.Parse(c.text, error)) << c.what;
    EXPECT_TRUE(error.starts_with(c.error)) << c.what << "\n  got: " << error << "\n  want: " << c.error;
    EXPECT_TRUE(doc.Root().IsNull()) << c.what;
  }
  JsonDocument deepest;
  std::string error;
  // Exactly MAX_DEPTH arrays are still accepted, and stepping into the first element that many
  // times reaches the 7.
  ASSERT_TRUE(deepest.Parse(Nested(JsonDocument::MAX_DEPTH, "7"), error)) << error;
  JsonView v = deepest.Root();
  for (int i = 0; i < JsonDocument::MAX_DEPTH; ++i) v = v.At(0);
  EXPECT_EQ(v.AsInt(), 7);
}

// Well-formed text reads the same whichever way it is read: escapes, non-ASCII text and
// numbers at the edges of their types keep their values and kinds.
TEST(JsonTest, ValuesKeepTheirTextAndKind) {
  // In the row of large numbers, 18446744073709551615 is 2^64 - 1 and stays an integer, while one
  // more no longer fits 64 bits and becomes a double. A -0 without a point reads as the integer 0,
  // but -0.0 keeps its sign.
  const std::pair<std::string, std::string> cases[] = {
      {R"(["\u2715", "\ud83d\ude00", "\u00e9\u0041", "\n\t\"\\\/"])", R"(["✕","😀","éA","\n\t\"\\/"])"},
      {"[\"\xE2\x9C\x95\", \"\xF0\x9F\x98\x80\"]", R"(["✕","😀"])"},
      {"[-0, 0, 18446744073709551615, -9223372036854775808, 18446744073709551616]",
       "[0,0,18446744073709551615,-9223372036854775808,1.8446744073709552e+19]"},
      {"[1.5e3, -1E-2, 0.1, 5e-324, -0.0]", "[1500.0,-0.01,0.1,5e-324,-0.0]"},
      {" {\"a\" : [ true , false , null ] } ", R"({"a":[true,false,null]})"},
      {R"({"": "", "k\u0000": "a\u0000b"})", R"({"":"","k\u0000":"a\u0000b"})"},
  };
  for (const auto& [text, dumped] : cases) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(text, error)) << text << ": " << error;
    EXPECT_EQ(doc.Root().Dump(), dumped) << text;
  }
  JsonDocument doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(R"(["plain", "tab\there", "\u00e9", 3])", error)) << error;
  EXPECT_EQ(doc.Root().At(0).StringView(), "plain");
  EXPECT_EQ(doc.Root().At(1).StringView(), "tab\there");
  // The view gives the decoded text, so the escape reads as the two UTF-8 bytes of é.
  EXPECT_EQ(doc.Root().At(2).StringView(), "\xC3\xA9");
  EXPECT_EQ(doc.Root().At(3).StringView(), "") << "not a string";
}

// Past a handful of members the repeated names are found another way; they must still be.
TEST(JsonTest, RepeatedNamesAreNotedInLargeObjects) {
  JsonDocument doc;
  std::string error;
  // Ten different names come first, then a and j again, so two repeats, ten keys and the later
  // value of a are expected.
  ASSERT_TRUE(doc.Parse(R"({"o":{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"a":11,"j":12}})",
                        error))
      << error;
  EXPECT_EQ(doc.DuplicateKeys(), (std::vector<std::string>{"$.o.a", "$.o.j"}));
  EXPECT_EQ(doc.Root().Find("o").Find("a").AsInt(), 11);
  EXPECT_EQ(doc.Root().Find("o").Keys().size(), 10u);
}

TEST(JsonTest, KeepsMemberOrderAndNotesRepeatedNamesKeepingTheLastValue) {
  JsonDocument doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(R"({"z":1,"a":{"k":1,"k":2},"list":[{},{"x":0,"y":0,"x":3}],"z":4})", error)) << error;
  EXPECT_EQ(doc.Root().Keys(), (std::vector<std::string>{"z", "a", "list"}));
  // Repeats are listed in the order they turn up in the text, so the inner ones come before the z
  // at the end.
  EXPECT_EQ(doc.DuplicateKeys(), (std::vector<std::string>{"$.a.k", "$.list[1].x", "$.z"}));
  EXPECT_EQ(doc.Root().Find("z").AsInt(), 4);
  EXPECT_EQ(doc.Root().Find("a").Find("k").AsInt(), 2);
  EXPECT_EQ(doc.Root().Find("list").At(1).Keys(), (std::vector<std::string>{"x", "y"}));
  // A repeated member keeps its first place but takes the last value: z stays in front with 4, and
  // x, given 0 and then 3, still comes before y.
  EXPECT_EQ(doc.Root().Dump(), R"({"z":4,"a":{"k":2},"list":[{},{"x":3,"y":0}]})");
  // Walking the members in place sees the same names and values as looking them up.
  const JsonView root = doc.Root();
  EXPECT_EQ(root.KeyAt(1), "a");
  EXPECT_EQ(root.ValueAt(0).AsInt(), 4);
  EXPECT_EQ(root.ValueAt(1).Find("k").AsInt(), 2);
  // Three members remain once the repeats are merged, so index 3 is past the end and gives an
  // invalid view and an empty name.
  EXPECT_FALSE(root.ValueAt(3).Valid());
  EXPECT_EQ(root.KeyAt(3), "");
  EXPECT_FALSE(root.Find("list").ValueAt(0).Valid()) << "an array has no members";
  ASSERT_TRUE(doc.Parse(R"({"a":1})", error));
  EXPECT_TRUE(doc.DuplicateKeys().empty()) << "a new parse forgets the last one's";
}

TEST(JsonTest, WholeNumbersConvertOnlyWithinTheSignedRange) {
  constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
  constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
  // The integer flag says whether the number is whole, whatever its size, and exact is set only if
  // it also fits int64_t. AsInt gives clamped: a fraction is cut toward zero, a number out of
  // range goes to the nearer limit, and a string gives 0.
  struct Case {
    const char* text;
    bool integer;
    std::optional<int64_t> exact;
    int64_t clamped;
  };
  const Case cases[] = {
      {"42", true, 42, 42},
      {"-7.0", true, -7, -7},
      {"2.5", false, std::nullopt, 2},
      {"-2.5", false, std::nullopt, -2},
      {"9223372036854775807", true, MAX, MAX},
      {"-9223372036854775808", true, MIN, MIN},
      {"9223372036854775808", true, std::nullopt, MAX},
      {"18446744073709551615", true, std::nullopt, MAX},
      {"1e19", true, std::nullopt, MAX},
      {"9.223372036854775807e18", true, std::nullopt, MAX},  // rounds to 2^63
      {"-1e19", true, std::nullopt, MIN},
      {"1e300", true, std::nullopt, MAX},
      {"\"3\"", false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(c.text, error)) << c.text << ": " << error;
    EXPECT_EQ(doc.Root().IsInteger(), c.integer) << c.text;
    EXPECT_EQ(doc.Root().ToInt64(), c.exact) << c.text;
    EXPECT_EQ(doc.Root().AsInt(), c.clamped) << c.text;
  }
}

}  // namespace
