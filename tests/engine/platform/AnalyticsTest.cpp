/*
 * Exercises two analytics sinks. JsonLinesAnalytics writes to a journal in a temporary directory
 * through a storage that can be made to fail, and the tests read the file back, parse each line
 * and look at the captured log. ScriptedAnalytics keeps its events in memory as plain text. A
 * journal gets a session line for each run ahead of that run's events, which is why the line
 * counts below exceed the number of events sent.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/data/Json.h"
#include "engine/platform/FaultyStorage.h"
#include "engine/platform/ScriptedAnalytics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Splits at each raw newline and also returns a last line that has none, so a torn tail would show
// up as an extra entry. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

TEST(JsonLinesAnalytics, EveryEventIsOneValidJsonLine) {
  TempDir dir;
  FaultyStorage storage(dir.Path());
  LogCapture log;
  {
    // The inner scope ends the writer's life before the journal is read.
    JsonLinesAnalytics analytics(storage);
    analytics.SetBuild("0.1");
    analytics.ProgressionEvent(ProgressionStatus::START, "level_6");
    analytics.ProgressionEvent(ProgressionStatus::COMPLETE, "level_6", 120);
    analytics.DesignEvent("Level_Kill_Ratio_6", 0.75f);
    // The quotes and the newline must be escaped; a raw newline would split this event over two
    // lines and break the count of 7.
    analytics.DesignEvent("RV:Revive:Section \"A\"\n");
    // The byte ff cannot occur in UTF-8 and is expected back as the replacement character, ef bf
    // bd. JSON has no NaN, so the value is written as null.
    analytics.DesignEvent("bad \xff utf-8", NAN);
  }
  auto lines = Lines(dir.File("analytics.jsonl"));
  // One session line, one build line and five events.
  ASSERT_EQ(lines.size(), 7u);
  struct Expect {
    std::string event, name;
  } expect[] = {{"session", ""},
                {"build", ""},
                {"progression", "level_6"},
                {"progression", "level_6"},
                {"design", "Level_Kill_Ratio_6"},
                {"design", "RV:Revive:Section \"A\"\n"},
                {"design", "bad \xef\xbf\xbd utf-8"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(lines[i], error)) << lines[i] << ": " << error;
    JsonView v = doc.Root();
    EXPECT_EQ(v.Find("event").AsString(), expect[i].event) << lines[i];
    // An empty name marks the session and build lines, whose name is not checked.
    if (!expect[i].name.empty()) {
      EXPECT_EQ(v.Find("name").AsString(), expect[i].name) << lines[i];
    }
    EXPECT_TRUE(v.Find("frame").IsInteger()) << lines[i];
  }
  JsonDocument complete;
  std::string error;
  // The result can be ignored here because the loop above has already stopped the test if a line
  // does not parse.
  complete.Parse(lines[3], error);
  EXPECT_EQ(complete.Root().Find("status").AsString(), "complete");
  EXPECT_EQ(complete.Root().Find("score").AsInt(), 120);
  // SetBuild was called once, yet the build is also written into the events that follow it.
  EXPECT_EQ(complete.Root().Find("build").AsString(), "0.1");
  JsonDocument ratio;
  ratio.Parse(lines[4], error);
  EXPECT_FLOAT_EQ(static_cast<float>(ratio.Root().Find("value").AsDouble()), 0.75f);
  JsonDocument nan;
  nan.Parse(lines[6], error);
  EXPECT_TRUE(nan.Root().Find("value").IsNull());
  EXPECT_TRUE(log.Contains("[info] Analytics: progression complete level_6 score 120"));
  EXPECT_TRUE(log.Contains("[info] Analytics: design Level_Kill_Ratio_6 = 0.75"));
}

TEST(JsonLinesAnalytics, AFullDiskNeverTearsTheJournalAndFailuresAreReportedOnce) {
  TempDir dir;
  FaultyStorage storage(dir.Path());
  // An earlier session died in the middle of a line.
  std::ofstream(dir.File("analytics.jsonl")) << "{\"event\":\"session\",\"frame\":0}\n{\"event\":\"desi";
  // The temporary stream above has closed the file by now, so the writer starts on a journal whose
  // last line is cut off after "desi" and has no newline.
  JsonLinesAnalytics analytics(storage);
  LogCapture log;
  storage.FillDisk(20);  // the next event fits in part only
  // Three failed events must give a single error in the log, not one each.
  for (int i = 0; i < 3; ++i) analytics.DesignEvent("lost");
  storage.Heal();
  analytics.DesignEvent("kept");
  EXPECT_EQ(log.Count("[error] Analytics: cannot write events, dropping them: " + dir.File("analytics.jsonl") +
                      ": appending failed: No space left on device"),
            1u);
  EXPECT_TRUE(log.Contains("[info] Analytics: writing events again"));
  auto lines = Lines(dir.File("analytics.jsonl"));
  // The torn "desi" line and the three lost events must leave nothing behind, not even the part
  // that fitted on the full disk.
  ASSERT_EQ(lines.size(), 3u);  // the old session, this one and "kept"
  for (const std::string& line : lines) {
    JsonDocument doc;
    std::string error;
    EXPECT_TRUE(doc.Parse(line, error)) << line << ": " << error;
  }
  EXPECT_NE(lines[2].find("\"kept\""), std::string::npos);
}

TEST(ScriptedAnalytics, RecordsEventsAsReadableLines) {
  ScriptedAnalytics a;
  // Whole values are printed without decimals, 80 and not 80.0; an event sent without a value or
  // score ends after its name.
  a.DesignEvent("RV:MultiplyCoins", 80.0f);
  a.DesignEvent("Level_Kill_Ratio_6", 0.75f);
  a.DesignEvent("RV:WeaponWheelRvRespin");
  a.ProgressionEvent(ProgressionStatus::FAIL, "level_2", 15);
  a.ProgressionEvent(ProgressionStatus::START, "level_3");
  EXPECT_EQ(a.Events(), (std::vector<std::string>{"design RV:MultiplyCoins 80", "design Level_Kill_Ratio_6 0.75",
                                                  "design RV:WeaponWheelRvRespin", "progression fail level_2 15",
                                                  "progression start level_3"}));
}
