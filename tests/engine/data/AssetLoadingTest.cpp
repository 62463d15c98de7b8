/*
 * Loads asset definitions from in-memory JSON and checks both the objects that come out and the
 * error text for input that can't be used. Good files are read back by path, which shows that
 * names, colours, lists and references between files were filled in. Bad files go one at a time
 * into a fresh database, so the first error belongs to the case at hand. The fixture registers the
 * types before any load and not per database, so the fresh ones know them too.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/data/Template.h"
#include "tests/engine/data/TestTypes.h"

namespace {

class AssetLoadingTest : public ::testing::Test {
 protected:
  AssetLoadingTest() {
    RegisterDataTypes();
    RegisterTestTypes();
  }
  // Loads the files and answers the first error, or "" when all loaded.
  std::string FirstError(const std::vector<std::pair<std::string, std::string>>& files) {
    if (db.LoadTexts(files)) return "";
    // Relies on a failed load leaving at least one error, since there is no front() of an empty
    // list.
    return db.Errors().front();
  }
  AssetDatabase db;
};

TEST_F(AssetLoadingTest, LoadsFieldsAndResolvesReferencesInAnyOrder) {
  // The first file refers to the second, so the reference can't be resolved from the files read
  // before it.
  ASSERT_EQ(FirstError({{"defs/A", R"({"$type":"ProbeDef","title":"a","next":"defs/B","tint":"#FF000080"})"},
                        {"defs/B", R"({"$type":"ProbeDef","weights":[1, 2.5],"tint":[0,1,0]})"}}),
            "");
  const auto* a = db.Get<ProbeDef>("defs/A");
  ASSERT_NE(a, nullptr);
  // The asset's name is the last part of its path.
  EXPECT_EQ(a->Name(), "A");
  EXPECT_EQ(a->title, "a");
  // The last two hex digits of the tint are alpha: 80 is 128, out of 255.
  EXPECT_NEAR(a->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(a->next, db.Get<ProbeDef>("defs/B"));
  EXPECT_EQ(a->next->weights, (std::vector<float>{1.0f, 2.5f}));
}

// The json member owns its text because the deep nesting case is built at run time. The error is
// matched as a prefix, so a case can leave out the tail of a long message.
struct BadCase {
  const char* what;
  std::string json;
  const char* error;
};

TEST_F(AssetLoadingTest, EveryFaultNamesFilePathAndExpectation) {
  // Each expected text starts with the file name. A JSON path from $ follows where the fault is
  // tied to a value; the syntax, double overflow and depth cases have none, as they concern the
  // text as a whole.
  const BadCase cases[] = {
      {"syntax", R"({"$type":"ProbeDef",)", "defs/X.json: [json.exception.parse_error.101]"},
      {"unknown type", R"({"$type":"Nope"})",
       R"(defs/X.json: $.$type: expected the name of an asset type, no asset type "Nope")"},
      {"unknown field", R"({"$type":"ProbeDef","titel":"x"})",
       "defs/X.json: $.titel: unknown field of ProbeDef (expected one of: title, tint, next, weights)"},
      {"wrong type", R"({"$type":"ProbeDef","title":3})", "defs/X.json: $.title: expected a string, got a number"},
      {"wrong element", R"({"$type":"ProbeDef","weights":[1,"two"]})",
       "defs/X.json: $.weights[1]: expected a number, got a string"},
      {"dangling asset", R"({"$type":"ProbeDef","next":"defs/Missing"})",
       R"(defs/X.json: $.next: expected the path of a ProbeDef asset, no asset "defs/Missing")"},
      {"bad colour", R"({"$type":"ProbeDef","tint":"#GG0000"})",
       R"x(defs/X.json: $.tint: expected [r, g, b], [r, g, b, a] or "#RRGGBB(AA)", got "#GG0000")x"},
      {"dangling node", R"({"$type":"Template","root":{"components":[{"$type":"Probe","target":"Nowhere"}]}})",
       R"(defs/X.json: $.root.components[0].target: expected a node path inside this tree, no node "Nowhere")"},
      {"missing component", R"({"$type":"Template","root":{"components":[{"$type":"Probe","buddy":"Kid"}],
         "children":[{"name":"Kid"}]}})",
       R"(defs/X.json: $.root.components[0].buddy: expected a path to a node with a Probe, "Kid" has none)"},
      {"bad enum", R"({"$type":"Template","root":{"components":[{"$type":"Probe","flavour":"BITTER"}]}})",
       R"(defs/X.json: $.root.components[0].flavour: expected one of "SWEET" "SOUR", got "BITTER")"},
      {"unknown component", R"({"$type":"Template","root":{"components":[{"$type":"Ghost"}]}})",
       R"(defs/X.json: $.root.components[0].$type: expected the name of a component type, no component type "Ghost")"},
      {"bad node field", R"({"$type":"Template","root":{"postion":[0,0,0]}})",
       "defs/X.json: $.root.postion: unknown field of a node"},
      {"repeated field", R"({"$type":"ProbeDef","title":"a","title":"b"})",
       "defs/X.json: $.title: this member appears more than once in its object"},
      {"beyond a float", R"({"$type":"ProbeDef","weights":[1,1e39]})",
       "defs/X.json: $.weights[1]: expected a number within the range of a float (about -3.4e38 to 3.4e38), got "
       "1e+39"},
      {"vector beyond a float", R"({"$type":"Template","root":{"position":[0,-1e39,0]}})",
       "defs/X.json: $.root.position[1]: expected a number within the range of a float"},
      {"beyond a double", R"({"$type":"ProbeDef","unknown":1e400})",
       "defs/X.json: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {"too deep", std::string(R"({"$type":"ProbeDef","weights":)") + std::string(60000, '[') +
                       std::string(60000, ']') + R"(,"title":"x"})",
       "defs/X.json: arrays and objects nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    AssetDatabase fresh;
    EXPECT_FALSE(fresh.LoadTexts({{"defs/X", c.json}})) << c.what;
    ASSERT_FALSE(fresh.Errors().empty()) << c.what;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with the expected text.
    EXPECT_EQ(fresh.Errors().front().rfind(c.error, 0), 0u)
        << c.what << "\n  got: " << fresh.Errors().front() << "\n  want prefix: " << c.error;
  }
}

TEST_F(AssetLoadingTest, ReportsEveryFaultNotJustTheFirst) {
  EXPECT_FALSE(db.LoadTexts({{"defs/A", R"({"$type":"ProbeDef","title":1,"weights":"x"})"},
                             {"defs/B", R"({"$type":"ProbeDef","zzz":0})"}}));
  // Two come from defs/A, for the number given as title and the string given as weights, and one
  // from defs/B for the unknown field zzz.
  EXPECT_EQ(db.Errors().size(), 3u);
}

}  // namespace
