/*
 * Checks that the loader refuses broken game data and says where the fault is. Each case takes the
 * shipped asset texts, changes one of them, loads the whole set into a new database and looks for
 * the expected message among the errors. ErrorsWith makes the change and runs the load; the table
 * in the test holds the faults and their messages. The game's types have to be registered before a
 * load, which the fixture's constructor sees to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/ShippedAssets.h"

namespace {

// The shipped designer data with one change, as validation sees it: every fault must name the
// file and the JSON path of the value that would break the game.
class DesignerValidationTest : public ::testing::Test {
 protected:
  DesignerValidationTest() : shipped(ShippedTexts("")) { RegisterGameTypes(); }

  struct Case {
    const char* file;  // asset path
    std::string from;  // first occurrence replaced; empty: the whole text
    std::string to;
    std::string error;  // a prefix of one of the messages
  };

  std::vector<std::string> ErrorsWith(const Case& c) {
    // Works on a copy, so a change made for one case does not reach the next.
    auto files = shipped;
    auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == c.file; });
    EXPECT_NE(it, files.end()) << c.file;
    // EXPECT_NE records the failure but does not stop, so this return keeps the end iterator from
    // being dereferenced. The empty list then fails the caller's check as well.
    if (it == files.end()) return {};
    if (c.from.empty()) {
      it->second = c.to;
    } else {
      // Just the first match is replaced, which is why the expected paths name a fixed element,
      // such as levelsHard[0] for aiFillRatio. If the shipped text changes and the search finds
      // nothing, the case fails here and names the missing text.
      const auto at = it->second.find(c.from);
      EXPECT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
      if (at == std::string::npos) return {};
      it->second.replace(at, c.from.size(), c.to);
    }
    AssetDatabase db;
    // The load itself must fail; messages beside a successful load would not be enough.
    EXPECT_FALSE(db.LoadTexts(files)) << c.error;
    return db.Errors();
  }

  std::vector<std::pair<std::string, std::string>> shipped;
};

TEST_F(DesignerValidationTest, ValuesThatWouldBreakTheGameAreRefusedWithFileAndPath) {
  const std::string core = "core/CoreDef.json: $.";
  // Several faults sit past a numeric limit. A weight of 2147483647 makes its pool add up to
  // 2147483648, one more than a signed 32-bit integer holds, so the sum needs a wider type. 1e39
  // fits a double but not a float and is reported with its path; 1e400 does not fit a double
  // either, so the parser stops first and the message has no path. The 60000 nested arrays must
  // meet the depth limit of 256 rather than use up the stack.
  const Case cases[] = {
      {"core/CoreDef", R"("aiFillRatio": 0.6)", R"("aiFillRatio": 1.5)",
       core + "levelsHard[0].aiFillRatio: expected a share from 0 to 1, got 1.5"},
      {"core/CoreDef", R"("aiFillRatio": 0.6)", R"("aiFillRatio": -0.1)",
       core + "levelsHard[0].aiFillRatio: expected a share from 0 to 1, got -0.1"},
      {"core/CoreDef", R"("deathY": -8.0)", R"("deathY": 1e39)",
       core + "deathY: expected a number within the range of a float (about -3.4e38 to 3.4e38), got 1e+39"},
      {"core/CoreDef", R"("sectionCount": 2)", R"("sectionCount": 0)",
       core + "levelsHard[0].sectionCount: expected at least 1 section, got 0"},
      {"core/CoreDef", R"("sectionCount": 2)", R"("sectionCount": -3)",
       core + "levelsHard[0].sectionCount: expected at least 1 section, got -3"},
      {"core/CoreDef", R"("levelCount": 3)", R"("levelCount": -1)",
       core + "levelsHard[0].levelCount: expected a count of 0 or more, got -1"},
      {"core/CoreDef", R"("specialLevelFrequency": 5)", R"("specialLevelFrequency": -5)",
       core + "specialLevelFrequency: expected 0 (no special levels) or a positive frequency, got -5"},
      {"core/CoreDef", R"("maxAIPerSection": 12)", R"("maxAIPerSection": -1)",
       core + "maxAIPerSection: expected a count of 0 or more, got -1"},
      {"core/CoreDef", R"("weight": 4)", R"("weight": -4)",
       core + "levelsHard[2].aiDiffPool[0].weight: expected a weight of 0 or more, got -4"},
      {"core/CoreDef", R"("weight": 4)", R"("weight": 2147483647)",
       core + "levelsHard[2].aiDiffPool: expected weights adding up to less than 2147483647, got 2147483648"},
      {"core/CoreDef", R"("aiFillRatio": 0.6)", R"("aiFillRatio": 0.6, "aiDiffPool": [{"element": 9}])",
       core + "levelsHard[0].aiDiffPool[0].element: expected a difficulty that some enemy template of \"ais\" has, "
              "none has 9"},
      {"core/CoreDef", R"("deathY": -8.0)", R"("deathY": -8.0, "deathY": -2.0)",
       core + "deathY: this member appears more than once in its object"},
      {"core/CoreDef", R"("deathY": -8.0)", R"("deathY": -8.0, "future": 1e400)",
       "core/CoreDef.json: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {"core/CoreDef", R"("deathY": -8.0)", R"("deathY": -8.0, "future": )" + std::string(60000, '[') +
                                                std::string(60000, ']'),
       "core/CoreDef.json: arrays and objects nested deeper than 256 levels"},
      {"meta/MetaDef", "", R"({"$type": "MetaDef", "skins": ["items/skins/default"], "weapons": []})",
       "meta/MetaDef.json: $.weapons: expected at least one item, the default first"},
      {"meta/MetaDef", "", R"({"$type": "MetaDef", "skins": [], "weapons": ["items/weapons/blower"]})",
       "meta/MetaDef.json: $.skins: expected at least one item, the default first"},
      {"meta/MetaDef", "", R"({"$type": "MetaDef", "skins": ["items/skins/default"], "weapons": [null]})",
       "meta/MetaDef.json: $.weapons[0]: expected the path of an item definition, got none"},
      {"meta/MetaDef", R"("wheelFrequency": 5)", R"("wheelFrequency": -1)",
       "meta/MetaDef.json: $.wheelFrequency: expected 0 (never) or a positive frequency, got -1"},
      {"locales/LocalesList", "", R"({"$type": "LocalesList", "locales": []})",
       "locales/LocalesList.json: $.locales: expected at least one locale, the default first"},
      {"locales/French", "", R"({"$type": "LocaleDef", "language": "French", "languageCode": "FR", "keys": {}})",
       "locales/French.json: $.keys: expected at least one text"},
      {"missions/MissionsDef", R"("missionBatchCount": 3)", R"("missionBatchCount": -3)",
       "missions/MissionsDef.json: $.missionBatchCount: expected a count of 0 or more, got -3"},
      {"missions/MissionsDef", R"("missionDurationsSeconds": 86400.0)", R"("missionDurationsSeconds": 1e30)",
       "missions/MissionsDef.json: $.missionDurationsSeconds: expected a duration above 0 and at most 9.2e11 seconds"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = ErrorsWith(c);
    // Prefixes are compared, so a case may leave out the end of a message. One match is enough,
    // because a single change may raise more than one error.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.starts_with(c.error); }))
        << "want: " << c.error << "\nnot among: " << ::testing::PrintToString(errors);
  }
}

}  // namespace
