/*
 * Checks how a level index selects a definition and how that definition turns into an ordered list
 * of section templates, before anything is placed in a scene. The tests before the last fill a
 * CoreDef by hand; where they need a run, Generate passes it on with the index, the seeded random
 * generator and an optional forced list. The captured log shows when a difficulty ran out or had
 * to be replaced. The last test loads definitions as text instead and compares the messages of
 * refused data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/level/CoreDef.h"
#include "game/level/LevelGenerator.h"
#include "game/level/RegisterLevelTypes.h"
#include "tests/game/level/LevelFixtures.h"
#include "tests/support/LogCapture.h"

namespace {

// The section count may stay 0 where a test only looks up definitions and generates no run.
LevelDef Level(int32_t count, int32_t sections = 0) {
  LevelDef l;
  l.levelCount = count;
  l.sectionCount = sections;
  return l;
}

class LevelGeneratorTest : public ::testing::Test {
 protected:
  // A section template named `name` of difficulty `diff`, kept alive by the fixture.
  Ref<Section> MakeSection(const std::string& name, int32_t diff) {
    // The detached node is owned by trees; the returned reference does not keep it alive.
    trees.push_back(Node::CreateDetached(name));
    auto* s = trees.back()->AddComponent<Section>();
    s->difficulty = diff;
    return s;
  }
  std::vector<std::string> Names(const LevelGenerator::SectionList& list) const {
    std::vector<std::string> names;
    // An empty reference gets a visible name, so it shows up in a failed comparison instead of
    // being dereferenced.
    for (const auto& s : list) names.push_back(s ? s->Name() : "<none>");
    return names;
  }
  LevelGenerator::SectionList Generate(int64_t levelIdx, const LevelGenerator::SectionList& forced = {}) {
    // Each call fills a fresh list, so the runs of one test cannot mix.
    LevelGenerator::SectionList out;
    LevelGenerator::GenerateLevel(def, levelIdx, random, forced, out);
    return out;
  }

  // Declared before def, so the sections outlive the references that def holds to them.
  std::vector<std::unique_ptr<Node>> trees;
  CoreDef def;
  Random random{2024};
  LogCapture log;
};

TEST_F(LevelGeneratorTest, LevelIndicesMapToRegularAndSpecialDefinitions) {
  // The counts are lengths of ranges: A covers regular numbers 0 to 2, B covers 3 and 4, and later
  // numbers stay on the last entry.
  def.levelsHard = {Level(3), Level(2)};          // A, B
  def.specialLevelsHard = {Level(1), Level(10)};  // S1, S2
  // The expected results are addresses inside the two vectors, so the lists must not grow or be
  // replaced from here on.
  const LevelDef* A = &def.levelsHard[0];
  const LevelDef* B = &def.levelsHard[1];
  const LevelDef* S1 = &def.specialLevelsHard[0];
  const LevelDef* S2 = &def.specialLevelsHard[1];
  struct Case {
    int32_t frequency;
    int64_t index;
    const LevelDef* expected;
  };
  // With frequency 5 an index is special when index + 1 divides by 5. Index 4 is special number 0,
  // which S1 covers; index 9 is number 1, the first of S2. Index 1004 is number 200, past both
  // ranges, and so stays on S2.
  for (const Case& c : {Case{5, 0, A}, Case{5, 2, A}, Case{5, 3, B}, Case{5, 4, S1}, Case{5, 5, B}, Case{5, 7, B},
                        Case{5, 9, S2}, Case{5, 1000, B}, Case{5, 1004, S2},
                        // No special levels: the special list is never read.
                        Case{0, 4, B}, Case{0, 9, B},
                        // Every level special: index i uses special number i.
                        Case{1, 0, S1}, Case{1, 1, S2}, Case{1, 50, S2}}) {
    def.specialLevelFrequency = c.frequency;
    EXPECT_EQ(def.GetLevel(c.index), c.expected) << "frequency " << c.frequency << ", index " << c.index;
  }
}

TEST_F(LevelGeneratorTest, EmptyLevelListsAnswerNoneWithAnError) {
  EXPECT_EQ(CoreDef::GetLevelFromList({}, 3), nullptr);
  // Frequency 2 makes index 1 the first special level while the special list is empty. The filled
  // regular list does not step in.
  def.specialLevelFrequency = 2;
  def.levelsHard = {Level(1, 2)};
  EXPECT_EQ(def.GetLevel(1), nullptr);
  EXPECT_EQ(log.Count("[error] No special level definition for level 1"), 1u);
  EXPECT_TRUE(Generate(1).empty());
}

TEST_F(LevelGeneratorTest, InitialAndFinalSectionsFrameTheDrawnOnesAndOddPositionsUseTheAltPool) {
  // Difficulty 9 is in neither pool, so these two can only come from the framing.
  def.initialSection = MakeSection("Initial", 9);
  def.finalSection = MakeSection("Final", 9);
  def.sections = {MakeSection("Easy", 1), MakeSection("Hard", 2)};
  // The five sections include the initial and the final one, which leaves three to draw.
  LevelDef level = Level(1, 5);
  // A pool entry holds the difficulty first and then its weight.
  level.randomDiffPool = {{1, 1}};
  level.randomDiffPoolAlt = {{2, 1}};
  def.levelsHard = {level};
  // Positions 1, 2, 3 are drawn; 1 and 3 are odd. Each difficulty has one section, so the
  // second draw of each refills.
  EXPECT_EQ(Names(Generate(0)), (std::vector<std::string>{"Initial", "Hard", "Easy", "Hard", "Final"}));
  // Hard is needed at positions 1 and 3 and runs out once; Easy is needed only at position 2 and
  // never does.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] No more section with diff 2"}));

  // Without the alt pool odd positions draw difficulty 0, which nothing has: any section.
  def.levelsHard[0].randomDiffPoolAlt.clear();
  log.Clear();
  const auto run = Generate(0);
  ASSERT_EQ(run.size(), 5u);
  // Only position 2 is certain, as its pool still asks for difficulty 1. Positions 1 and 3 may
  // take either section, so they are checked through the log.
  EXPECT_EQ(run[2]->Name(), "Easy");
  EXPECT_EQ(log.Count("[info] No more section with diff 0"), 2u);
  EXPECT_EQ(log.Count("[warning] No section with difficulty 0 found, referenced in level 0. Will use random other "
                      "difficulty"),
            2u);
}

TEST_F(LevelGeneratorTest, ADifficultyIsUsedUpBeforeItsSectionsRepeat) {
  def.sections = {MakeSection("Other", 1), MakeSection("X", 2), MakeSection("Y", 2)};
  // No initial or final section is set here, so all four positions are drawn, and both pools ask
  // for difficulty 2.
  LevelDef level = Level(1, 4);
  level.randomDiffPool = {{2, 1}};
  level.randomDiffPoolAlt = {{2, 1}};
  def.levelsHard = {level};
  std::set<std::string> thirds;
  for (int run = 0; run < 40; ++run) {
    log.Clear();
    const auto names = Names(Generate(0));
    ASSERT_EQ(names.size(), 4u);
    // X and Y in either order. This holds in each of the 40 runs, so what one run used up is not
    // carried into the next.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2), (std::set<std::string>{"X", "Y"}));
    EXPECT_NE(names[3], names[2]) << "the fourth takes the one not drawn third";
    // One refill per run, before the third draw; the fourth still finds a section left.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] No more section with diff 2"}));
    thirds.insert(names[2]);
  }
  // Both X and Y must have come third at least once in the 40 runs.
  EXPECT_EQ(thirds.size(), 2u) << "the refilled draw is uniform";
}

TEST_F(LevelGeneratorTest, ForcedListsAreFramedAndDrawNothing) {
  def.initialSection = MakeSection("Initial", 0);
  def.finalSection = MakeSection("Final", 0);
  def.sections = {MakeSection("Drawn", 0)};
  const Ref<Section> f1 = MakeSection("F1", 5);
  const Ref<Section> f2 = MakeSection("F2", 5);
  def.levelsHard = {Level(1, 4)};
  // Listed against the order of creation, to show that the run keeps the order of the list.
  def.levelsHard[0].forcedSections = {f2, f1};
  // The saved state changes with a draw, so equal bytes before and after show that the generator
  // was left alone.
  const std::vector<uint8_t> before = random.Save();
  EXPECT_EQ(Names(Generate(0)), (std::vector<std::string>{"Initial", "F2", "F1", "Final"}));
  // The testers' (or the tutorial's) list wins over the level's own.
  EXPECT_EQ(Names(Generate(0, {f1})), (std::vector<std::string>{"Initial", "F1", "Final"}));
  EXPECT_EQ(random.Save(), before) << "no draw was made";
}

TEST_F(LevelGeneratorTest, DesignerDataThatCannotBuildARunIsRefusedWithFileAndPath) {
  RegisterDataTypes();
  RegisterPhysicsTypes();
  RegisterLevelTypes();
  struct Case {
    std::string extra;
    std::string error;
  };
  const std::string noLevels = R"({"$type": "CoreDef", "startPrefab": "@t/Start", "transitionPrefab": "@t/Transition",
    "finishPrefab": "@t/Finish", "levelsHard": []})";
  // One text with several faults: no transition piece, no special levels despite a frequency of 4,
  // and no sections for the second level to draw from. Three cases share it, each looking for one
  // of the messages, so loading must not stop at the first error.
  const std::string noCatalogue = R"({"$type": "CoreDef", "startPrefab": "@t/Start", "finishPrefab": "@t/Finish",
    "specialLevelFrequency": 4, "levelsHard": [{"levelCount": 2}, {"levelCount": 1, "sectionCount": 2}]})";
  for (const Case& c :
       {Case{noLevels, "t/Core.json: $.levelsHard: expected at least one level definition"},
        Case{noCatalogue,
             "t/Core.json: $.specialLevelsHard: expected at least one level definition, as "
             "specialLevelFrequency is 4"},
        Case{noCatalogue,
             "t/Core.json: $.transitionPrefab: expected the path of a template with a SectionTransition, "
             "got none"},
        Case{noCatalogue,
             "t/Core.json: $.levelsHard[1].sectionCount: draws 2 section(s) but the catalogue "
             "\"sections\" is empty"}}) {
    // A new database for each case keeps the errors of one text out of the next.
    AssetDatabase db;
    EXPECT_FALSE(db.LoadTexts(LevelFixtures::Files(c.extra)));
    // Searches the list instead of comparing it whole, because the same text may produce other
    // errors too.
    EXPECT_NE(std::find(db.Errors().begin(), db.Errors().end(), c.error), db.Errors().end())
        << c.error << "\nnot among:\n"
        << ::testing::PrintToString(db.Errors());
  }
  // The counterpart: the unchanged fixture data has to load, or the refusals above would prove
  // little.
  AssetDatabase good;
  ASSERT_TRUE(good.LoadTexts(LevelFixtures::Files())) << ::testing::PrintToString(good.Errors());
  const auto* loaded = good.Get<CoreDef>("t/Core");
  ASSERT_TRUE(loaded);
  // The text sets neither this limit nor the fill ratio, the mirror flag or the weight below, so
  // these are the defaults.
  EXPECT_EQ(loaded->maxAIPerSection, 500);
  EXPECT_EQ(loaded->levelsHard[0].aiFillRatio, 1.0f);
  EXPECT_TRUE(loaded->levelsHard[0].allowMirrorSections);
  EXPECT_EQ(loaded->levelsHard[0].randomDiffPool[0].weight, 1);
  // Read through the path "@t/SectionB", which shows that references between texts are resolved.
  EXPECT_EQ(loaded->sections[1]->difficulty, 2);
}

}  // namespace
