#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "game/toolkit/PersitantDataUtils.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

using SavedDataRecoveryTest = SavedDataFixture;

// A record with some progress, in its text form.
std::string Progress(int64_t currency, int32_t spins) {
  SavedData r;
  r.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 4);
  r.inventory.AddReward(SavedDataTUType::CURRENCY, currency);
  r.spinWheelLeft = spins;
  r.currentWeapon = "Blower";
  return PersitantDataUtils::ToText(r);
}

int64_t Currency(SavedDataController& c) { return c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY); }

TEST_F(SavedDataRecoveryTest, EachSaveThatChangesTheFileKeepsThePreviousOneAsBackup) {
  WriteFile(FILE_NAME, Progress(10, 0));
  auto c = NewController();
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5);
  c->SaveData();
  EXPECT_EQ(ReadFile("save.json.bak"), Progress(10, 0));
  c->SaveData();  // unchanged: the backup keeps the older version
  EXPECT_EQ(ReadFile("save.json.bak"), Progress(10, 0));
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5);
  c->SaveData();
  EXPECT_EQ(ReadFile("save.json.bak"), Progress(15, 0));
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(20, 0));
}

TEST_F(SavedDataRecoveryTest, DamagedFileIsMovedAsideAndTheBackupLoadedOrElseAFreshRecordWritten) {
  WriteFile(FILE_NAME, "garbage{");
  WriteFile("save.json.bak", Progress(30, 1));
  auto c = NewController();
  EXPECT_EQ(Currency(*c), 30);
  EXPECT_EQ(ReadFile("save.json.damaged"), "garbage{");
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(30, 1));
  EXPECT_TRUE(log.Contains("[warning] The damaged saved file was moved to " + dataDir.File("save.json.damaged")));
  EXPECT_TRUE(log.Contains("[warning] Loaded the backup " + dataDir.File("save.json.bak")));

  // Neither parses: fresh and written, the earlier damaged copy kept too.
  WriteFile(FILE_NAME, "{\"spinWheelLeft\":");
  WriteFile("save.json.bak", "[");
  log.Clear();
  auto d = NewController();
  EXPECT_EQ(Currency(*d), 0);
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  EXPECT_EQ(ReadFile("save.json.damaged"), "garbage{");
  EXPECT_EQ(ReadFile("save.json.damaged-2"), "{\"spinWheelLeft\":");
  std::size_t errors = 0;
  for (const auto& line : log.Lines()) errors += line.starts_with("[error] ") ? 1 : 0;
  EXPECT_EQ(errors, 2u) << "one for the file, one for the backup";
}

TEST_F(SavedDataRecoveryTest, InventoryThatDoesNotPairUpCountsAsDamaged) {
  const std::string bad = R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""}],"values":[5]}})";
  WriteFile(FILE_NAME, bad);
  auto c = NewController();
  EXPECT_EQ(c->SavedData().inventory.Count(), 0u);
  EXPECT_TRUE(log.Contains("[error] " + dataDir.File(FILE_NAME) +
                           ": $.inventory: there are 2 keys and 1 values after deserialization. Make sure that both "
                           "key and value types are serializable."));
  EXPECT_EQ(ReadFile("save.json.damaged"), bad);
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
}

TEST_F(SavedDataRecoveryTest, FileCutAtEveryLengthFallsBackToTheBackup) {
  const std::string full = Progress(99, 1);
  const std::string older = Progress(50, 0);
  for (std::size_t length = 0; length < full.size(); ++length) {
    std::filesystem::remove(dataDir.File("save.json.damaged"));
    WriteFile(FILE_NAME, full.substr(0, length));
    WriteFile("save.json.bak", older);
    auto c = NewController();
    ASSERT_EQ(Currency(*c), 50) << "cut at " << length;
    ASSERT_EQ(ReadFile("save.json.damaged"), full.substr(0, length));
    ASSERT_EQ(ReadFile(FILE_NAME), older);
  }
}

TEST_F(SavedDataRecoveryTest, MissingFileWithAGoodBackupLoadsTheBackup) {
  WriteFile("save.json.bak", Progress(70, 0));
  auto c = NewController();
  EXPECT_EQ(Currency(*c), 70);
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(70, 0));
}

TEST_F(SavedDataRecoveryTest, UnreadableFileIsKeptAndNothingIsWrittenOverIt) {
  WriteFile(FILE_NAME, Progress(80, 0));
  storage->FailAt(StorageStep::READ, EACCES);
  auto c = NewController();
  EXPECT_EQ(Currency(*c), 0);
  EXPECT_FALSE(c->CanSave());
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 3);
  c->SaveData();
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(80, 0));
  EXPECT_FALSE(FileExists("save.json.bak"));
  EXPECT_EQ(Currency(*c), 3);  // play goes on in memory
  ASSERT_GE(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Lines()[1].starts_with("[error] the saved file " + dataDir.File(FILE_NAME) + " cannot be read ("));
  EXPECT_TRUE(log.Lines().back().starts_with("[warning] Not saved: the saved file "));
}

TEST_F(SavedDataRecoveryTest, DamagedFileThatCannotBeMovedAsideIsKeptAndNotOverwritten) {
  WriteFile(FILE_NAME, "{torn");
  storage->FailAt(StorageStep::RENAME, EACCES);
  auto c = NewController();
  EXPECT_EQ(Currency(*c), 0);
  EXPECT_FALSE(c->CanSave());
  c->SaveData();
  EXPECT_EQ(ReadFile(FILE_NAME), "{torn");
}

TEST_F(SavedDataRecoveryTest, FailedWriteKeepsTheFileAndTheNextSaveRetries) {
  struct Case {
    StorageStep step;
    int err;
  };
  const std::vector<Case> cases = {{StorageStep::OPEN_TEMP, EACCES},
                                   {StorageStep::WRITE, ENOSPC},
                                   {StorageStep::SYNC_FILE, EIO},
                                   {StorageStep::RENAME, EROFS},
                                   {StorageStep::MAKE_FOLDER, EACCES}};
  for (const Case& k : cases) {
    SCOPED_TRACE(StorageStepName(k.step));
    WriteFile(FILE_NAME, Progress(10, 0));
    std::filesystem::remove(dataDir.File("save.json.bak"));
    auto c = NewController();
    c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    log.Clear();
    storage->FailAt(k.step, k.err, -1);
    c->SaveData();
    EXPECT_EQ(ReadFile(FILE_NAME), Progress(10, 0));
    EXPECT_EQ(Currency(*c), 11);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(log.Lines().back().starts_with("[error] Cannot save " + dataDir.File(FILE_NAME) + ": "))
        << log.Lines().back();
    EXPECT_TRUE(log.Lines().back().ends_with("; play goes on and the next save tries again"));
    storage->Heal();
    c->SaveData();
    EXPECT_EQ(ReadFile(FILE_NAME), Progress(11, 0));
    EXPECT_EQ(ReadFile("save.json.bak"), Progress(10, 0));
  }
}

TEST_F(SavedDataRecoveryTest, CrashBeforeTheRenameLeavesTheOldRecordLoadable) {
  WriteFile(FILE_NAME, Progress(10, 0));
  {
    auto c = NewController();
    c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    c->SaveData();  // backup written, file now 11
    c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    storage->FailAt(StorageStep::OPEN_TEMP, ENOSPC);  // the backup copy fails...
    storage->CrashAt(StorageStep::RENAME);            // ...and the process dies renaming the file
    c->SaveData();
  }
  storage->Heal();
  auto next = NewController();
  EXPECT_EQ(Currency(*next), 11);
  EXPECT_EQ(ReadFile("save.json.bak"), Progress(10, 0));
}

}  // namespace
