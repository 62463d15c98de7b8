/*
 * Pins the text form of a saved record and what a read accepts or refuses. Some tests hand text
 * straight to PersitantDataUtils, where ToText writes a record and FromText fills one or reports
 * an error with the path to the bad value. The others go through a controller from the fixture,
 * which loads FILE_NAME from the data folder, hands out its record by reference and writes it back
 * on SaveData or ResetData. File contents are compared as exact text, so a renamed or reordered
 * member breaks these tests just as it would change the files.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/toolkit/PersitantDataUtils.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

using SavedDataTest = SavedDataFixture;

TEST_F(SavedDataTest, FirstLaunchWritesTheFreshRecordByteForByte) {
  auto c = NewController();
  SavedData& record = c->SavedData();
  EXPECT_EQ(record.inventory.Count(), 0u);
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  EXPECT_EQ(log.Lines().front(), "[info] Loading " + dataDir.File(FILE_NAME));
  // The loading line is the sole entry: finding no file is a normal first launch and logs no
  // warning or error.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SavedDataTest, TextFormKeepsDeclarationOrderCategoryIntegersAndEscapes) {
  SavedData record;
  record.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 3);
  record.inventory.AddReward(SavedDataTUType::CURRENCY, -40);
  // 5000000000 does not fit in 32 bits, so a count narrowed anywhere on the way would not come
  // back.
  record.inventory.AddReward(SavedDataTUType(SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING, "x"), 5000000000LL);
  record.currentSkin = "Skin \"Red\"\\\n\x01";
  // The second weapon stays untouched to show that default members are written out too, as an
  // empty id and false.
  record.weaponsData = {{}, {}};
  record.weaponsData[0].id = "Blower";
  record.weaponsData[0].unlocked = true;
  record.currentMissions.currentMissionBatch.push_back({"Kill50", 12, false, true});
  std::string text = PersitantDataUtils::ToText(record);
  // Keys appear in the order they were added, type 11 before type 0, and values[i] belongs to
  // keys[i]: -40 is the count of the second key.
  EXPECT_TRUE(text.starts_with(
      R"({"inventory":{"keys":[{"type":11,"id":""},{"type":0,"id":""},{"type":21,"id":"x"}],)"
      R"("values":[3,-40,5000000000]},"currentSkin":"Skin \"Red\"\\\n\u0001","playerSkinData":[],)"
      R"("currentWeapon":"","weaponsData":[{"id":"Blower","unlocked":true},{"id":"","unlocked":false}],)"))
      << text;
  EXPECT_NE(
      text.find(R"("currentMissionBatch":[{"missionId":"Kill50","progress":12,"complete":false,"rewardsTaken":true}])"),
      std::string::npos);

  SavedData back;
  std::string error;
  ASSERT_TRUE(PersitantDataUtils::FromText(text, back, error)) << error;
  // Comparing the two texts covers every written member at once, including those this test does
  // not name.
  EXPECT_EQ(PersitantDataUtils::ToText(back), text);
  EXPECT_EQ(back.inventory.GetCount(SavedDataTUType(SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING, "x")),
            5000000000LL);
  EXPECT_EQ(back.currentSkin, record.currentSkin);
}

TEST_F(SavedDataTest, MissingMembersKeepFreshValuesUnknownOnesAreDroppedListsAreReplacedWhole) {
  SavedData record;
  std::string error;
  // Only spinWheelLeft is given, so the other members must still hold what a new SavedData starts
  // with, such as -1 for lastIdleGetTime.
  ASSERT_TRUE(PersitantDataUtils::FromText(R"({"spinWheelLeft":3})", record, error)) << error;
  EXPECT_EQ(record.spinWheelLeft, 3);
  EXPECT_TRUE(record.vibrationEnabled);
  EXPECT_EQ(record.lastIdleGetTime, -1);

  // Mixes an unknown member at the top, one inside a list item, a null where a string belongs and
  // a nested object with a single member. None of these may fail the read.
  WriteFile(FILE_NAME, R"({"futureMember":{"a":[1,2]},"petData":[{"id":"Dog"},{"unlocked":true,"extra":1}],)"
                       R"("currentPet":null,"currentMissions":{"batchSeen":true},"soundsEnabled":true})");
  auto c = NewController();
  SavedData& loaded = c->SavedData();
  ASSERT_EQ(loaded.petData.size(), 2u);
  EXPECT_EQ(loaded.petData[0].id, "Dog");
  EXPECT_FALSE(loaded.petData[0].unlocked);
  EXPECT_TRUE(loaded.petData[1].unlocked);
  EXPECT_TRUE(loaded.currentMissions.batchSeen);
  // A nested object is filled member by member: batchSeen comes from the file while the start date
  // beside it keeps its fresh -1.
  EXPECT_EQ(loaded.currentMissions.missionBatchStartDate, -1);
  c->SaveData();
  std::string written = ReadFile(FILE_NAME);
  // Saving writes known members only, so whatever the read dropped is gone from the file after the
  // first save.
  EXPECT_EQ(written.find("futureMember"), std::string::npos);
  EXPECT_EQ(written.find("extra"), std::string::npos);
  EXPECT_NE(written.find(R"("petData":[{"id":"Dog","unlocked":false},{"id":"","unlocked":true}])"), std::string::npos);
  EXPECT_NE(written.find(R"("soundsEnabled":true)"), std::string::npos);
}

TEST_F(SavedDataTest, UnreadableContentFailsTheReadNamingWhereAndWhy) {
  struct Case {
    const char* text;
    const char* error;  // empty: only that it fails
  };
  // In the second case the key without an id takes the default "", which makes it equal to
  // keys[0], and the repeat is refused. In the paths, $ stands for the whole text and [1] for the
  // second item of a list.
  const std::vector<Case> cases = {
      {R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""}],"values":[5]}})",
       "$.inventory: there are 2 keys and 1 values after deserialization. Make sure that both key and value types "
       "are serializable."},
      {R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0}],"values":[5,6]}})",
       "$.inventory: keys[1] repeats an earlier key after deserialization"},
      {R"({"spinWheelLeft":"3"})", "$.spinWheelLeft: expected an integer, got a string"},
      {R"({"spinWheelLeft":3000000000})",
       "$.spinWheelLeft: expected an integer from -2147483648 to 2147483647, got 3000000000"},
      {R"({"weaponsData":[{"id":"A"},{"id":7}]})", "$.weaponsData[1].id: expected a string, got a number"},
      {R"({"inventory":{"values":[1.5]}})", "$.inventory.values[0]: expected an integer, got a number"},
      {R"([1,2])", "$: expected an object, got an array"},
      {"not json", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SavedData record;
    // No case carries 9, so a read that stored a value here before failing would be noticed below.
    record.spinWheelLeft = 9;
    std::string error;
    EXPECT_FALSE(PersitantDataUtils::FromText(c.text, record, error)) << c.text;
    if (*c.error) {
      EXPECT_EQ(error, c.error) << c.text;
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(record.spinWheelLeft, 9) << "a failed read must leave the record alone: " << c.text;
  }
}

// Numbers no member can hold and texts that would exhaust the parser are damage, never a
// wrapped value or a crash: the read fails and the recovery path takes over.
TEST_F(SavedDataTest, OutOfRangeNumbersAndHostileTextsFailTheRead) {
  struct Case {
    std::string text;
    std::string error;  // a prefix
  };
  // The nesting sits in a member the record does not know. It must fail all the same, because the
  // whole text is parsed before unknown members can be dropped.
  const std::string deep = R"({"futureMember":)" + std::string(60000, '[') + std::string(60000, ']') +
                           R"(,"spinWheelLeft":1})";
  // Several numbers sit just past a limit, where a plain cast would give a believable value:
  // 18446744073709551615 would become -1 as a signed 64-bit integer, and type 4294967296 would
  // become 0, the number of CURRENCY.
  const std::vector<Case> cases = {
      {R"({"spinWheelLeft":1e19})", "$.spinWheelLeft: expected an integer from -2147483648 to 2147483647, got 1e+19"},
      {R"({"lastIdleGetTime":1e19})",
       "$.lastIdleGetTime: expected an integer from -9223372036854775808 to 9223372036854775807, got 1e+19"},
      {R"({"lastIdleGetTime":9223372036854775808})",
       "$.lastIdleGetTime: expected an integer from -9223372036854775808 to 9223372036854775807, got "
       "9223372036854775808"},
      {R"({"lastIdleGetTime":18446744073709551615})",
       "$.lastIdleGetTime: expected an integer from -9223372036854775808 to 9223372036854775807, got "
       "18446744073709551615"},
      {R"({"currentMissions":{"missionBatchStartDate":-1e300}})",
       "$.currentMissions.missionBatchStartDate: expected an integer from -9223372036854775808"},
      {R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[9223372036854775808]}})",
       "$.inventory.values[0]: expected an integer from -9223372036854775808"},
      {R"({"inventory":{"keys":[{"type":4294967296,"id":""}],"values":[1]}})",
       "$.inventory.keys[0].type: expected an integer from -2147483648 to 2147483647, got 4294967296"},
      {R"({"futureMember":1e400})", "[json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {deep, "arrays and objects nested deeper than 256 levels"},
      {"{\"currentSkin\":\"caf\xC3\"}", "[json.exception.parse_error.101]"},
  };
  for (const Case& c : cases) {
    SavedData record;
    std::string error;
    // Cut to 80 characters, since the nested case alone is over 120000 long.
    EXPECT_FALSE(PersitantDataUtils::FromText(c.text, record, error)) << c.text.substr(0, 80);
    EXPECT_TRUE(error.starts_with(c.error)) << "got: " << error << "\nwant: " << c.error;
  }
  // The largest values that fit still read.
  SavedData record;
  std::string error;
  ASSERT_TRUE(PersitantDataUtils::FromText(
      R"({"lastIdleGetTime":9223372036854775807,"currentMissions":{"missionBatchStartDate":-9223372036854775808}})",
      record, error))
      << error;
  // Both ends of the 64-bit range must arrive exactly; a detour through double would round the
  // maximum up to 9223372036854775808, which no longer fits.
  EXPECT_EQ(record.lastIdleGetTime, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(record.currentMissions.missionBatchStartDate, std::numeric_limits<int64_t>::min());
}

TEST_F(SavedDataTest, SavesAreIdenticalAndADeletedFileIsRecreatedFromMemory) {
  auto c = NewController();
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 12);
  c->SaveData();
  std::string first = ReadFile(FILE_NAME);
  c->SaveData();
  EXPECT_EQ(ReadFile(FILE_NAME), first);
  std::filesystem::remove(dataDir.File(FILE_NAME));
  c->SaveData();
  // The file was gone before this save, so its text can only have come from the record in memory.
  EXPECT_EQ(ReadFile(FILE_NAME), first);

  int fired = 0;
  c->onStoredPlayerDataUpdated.Subscribe([&] { ++fired; });
  c->ResetData();
  EXPECT_EQ(fired, 1);
  // ResetData writes the fresh record itself; no SaveData call is needed after it.
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  EXPECT_EQ(c->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 0);
}

}  // namespace
