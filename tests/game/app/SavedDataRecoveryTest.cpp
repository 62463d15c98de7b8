/*
 * Tests how SavedDataController loads and saves when files are damaged, absent or unreadable and
 * when storage fails at a chosen step. Loading tries the saved file, then its backup, then a fresh
 * record. A damaged file is renamed aside, while one that cannot be read or moved stays in place
 * and turns saving off. Files are planted and read back directly, around the faulty storage, so
 * injected faults reach only the controller. A new controller gets its path after construction and
 * loads on first use, so files and load faults must be in place before that first call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

#include "game/toolkit/PersitantDataUtils.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

using SavedDataRecoveryTest = SavedDataFixture;

// A record with some progress, in its text form.
std::string Progress(int64_t currency, int32_t spins) {
  SavedData r;
  // The level is added before the currency, and loading and saving keep that order. That is why a
  // file loaded as Progress(10, 0) and given 5 more can be compared as text with Progress(15, 0).
  r.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 4);
  r.inventory.AddReward(SavedDataTUType::CURRENCY, currency);
  r.spinWheelLeft = spins;
  r.currentWeapon = "Blower";
  return PersitantDataUtils::ToText(r);
}

// On a new controller this call is also what triggers the load, so several tests use it before
// they look at the files.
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
  // The backup trails the file by one changed save: it holds 15 while the file holds 20.
  EXPECT_EQ(ReadFile("save.json.bak"), Progress(15, 0));
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(20, 0));
}

TEST_F(SavedDataRecoveryTest, DamagedFileIsMovedAsideAndTheBackupLoadedOrElseAFreshRecordWritten) {
  WriteFile(FILE_NAME, "garbage{");
  WriteFile("save.json.bak", Progress(30, 1));
  auto c = NewController();
  EXPECT_EQ(Currency(*c), 30);
  EXPECT_EQ(ReadFile("save.json.damaged"), "garbage{");
  // The record recovered from the backup is written back as the main file during the load, without
  // waiting for a save.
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
  // A name already taken by an earlier damaged copy gets a numbered suffix, so neither copy is
  // lost.
  EXPECT_EQ(ReadFile("save.json.damaged-2"), "{\"spinWheelLeft\":");
  std::size_t errors = 0;
  for (const auto& line : log.Lines()) errors += line.starts_with("[error] ") ? 1 : 0;
  EXPECT_EQ(errors, 2u) << "one for the file, one for the backup";
}

TEST_F(SavedDataRecoveryTest, InventoryThatDoesNotPairUpCountsAsDamaged) {
  // Two keys with one value parse as JSON but cannot form pairs. There is no backup here, so the
  // load ends with a fresh record.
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
  // Starts at length 0, so an empty file counts as damaged as well, and stops one character short
  // of the full text, which would load normally.
  for (std::size_t length = 0; length < full.size(); ++length) {
    // Without this the next copy would get a numbered name, and the check below would read the one
    // from the previous round.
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
  // A failed read says nothing about the contents, which may be good. So the file is neither moved
  // aside nor replaced, and saving stays off for this controller.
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
  // Moving the damaged file aside needs a rename. When that fails the file is the only copy of its
  // contents, so writing a fresh record over it must not happen.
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
    // Removed so that the backup found at the end of the round can only come from the save that
    // succeeded.
    std::filesystem::remove(dataDir.File("save.json.bak"));
    auto c = NewController();
    c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    log.Clear();
    // Set after the record was loaded and changed, so the fault hits the save and not the load.
    storage->FailAt(k.step, k.err, -1);
    c->SaveData();
    EXPECT_EQ(ReadFile(FILE_NAME), Progress(10, 0));
    EXPECT_EQ(Currency(*c), 11);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(log.Lines().back().starts_with("[error] Cannot save " + dataDir.File(FILE_NAME) + ": "))
        << log.Lines().back();
    EXPECT_TRUE(log.Lines().back().ends_with("; play goes on and the next save tries again"));
    storage->Heal();
    // Nothing was added since the failed save. The retry still writes, because the record in
    // memory, 11, differs from the 10 in the file.
    c->SaveData();
    EXPECT_EQ(ReadFile(FILE_NAME), Progress(11, 0));
    EXPECT_EQ(ReadFile("save.json.bak"), Progress(10, 0));
  }
}

// Parsing is not enough for a text to count as a record. Members set to null count as absent,
// unknown members do not help, and names are matched with their exact case, so Inventory is not
// inventory. An unknown resource category damages the whole record, even next to a valid entry.
TEST_F(SavedDataRecoveryTest, TextsThatHoldNoRecordAreDamagedAndTheBackupLoaded) {
  // Each of these parses, but loading it as a fresh record would reset the progress at the
  // next two saves, file and backup alike.
  struct Case {
    const char* text;
    std::string said;
  } cases[] = {
      {"{}", "$: holds none of the record's members"},
      {R"({"inventory":null,"currentSkin":null,"currentMissions":null,"petData":null})",
       "$: holds none of the record's members"},
      {R"({"someday":true,"Inventory":{"keys":[],"values":[]}})", "$: holds none of the record's members"},
      {R"({"inventory":{"keys":[{"type":0,"id":""},{"type":5,"id":""}],"values":[10,20]}})",
       "$.inventory: keys[1].type: 5 is not a category of resource"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // Keeps the damaged copy's name free, so that the check below reads this round's text.
    std::filesystem::remove(dataDir.File("save.json.damaged"));
    WriteFile(FILE_NAME, k.text);
    WriteFile("save.json.bak", Progress(30, 1));
    log.Clear();
    auto c = NewController();
    EXPECT_EQ(Currency(*c), 30);
    EXPECT_TRUE(log.Contains("[error] " + dataDir.File(FILE_NAME) + ": " + k.said)) << log.Lines().front();
    EXPECT_EQ(ReadFile("save.json.damaged"), k.text);
    EXPECT_EQ(ReadFile(FILE_NAME), Progress(30, 1));
  }
}

TEST_F(SavedDataRecoveryTest, ABackupThatCannotBeReadIsNeverWrittenOver) {
  // The file is missing or damaged, so the progress may live only in the backup.
  struct Case {
    const char* what;
    const char* file;  // null: no file
    // Puts something at the backup's path that exists but is no regular file. Opening a pipe for
    // reading would normally wait for a writer, so the load also has to come back without hanging
    // on it.
    std::function<void(const std::string&)> makeBackup;
  } cases[] = {
      {"missing file, pipe for a backup", nullptr,
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"damaged file, pipe for a backup", "{torn",
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"damaged file, folder for a backup", "{}", [](const std::string& path) { std::filesystem::create_directory(path); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Clears pipes and folders as well as files, since the previous round may have left either at
    // the backup's path.
    for (const auto& e : std::filesystem::directory_iterator(dataDir.Path())) std::filesystem::remove_all(e.path());
    if (k.file) WriteFile(FILE_NAME, k.file);
    k.makeBackup(dataDir.File("save.json.bak"));
    log.Clear();
    auto c = NewController();
    EXPECT_EQ(Currency(*c), 0);
    EXPECT_FALSE(c->CanSave());
    const std::string said = "[error] the saved file's backup " + dataDir.File("save.json.bak") + " cannot be read (";
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                            [&](const std::string& line) { return line.starts_with(said); }))
        << log.Lines().back();
    // Two saves, because a first one could replace the file and a second one could then push that
    // new file over the backup.
    for (int i = 0; i < 2; ++i) {
      c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
      c->SaveData();
    }
    // Neither a pipe nor a folder is a regular file, so finding one here would mean that the
    // backup had been replaced.
    EXPECT_FALSE(std::filesystem::is_regular_file(dataDir.File("save.json.bak"))) << "the backup is as it was";
    // In the damaged cases the file was renamed aside during the load, so its absence shows that
    // no fresh record took its place.
    EXPECT_FALSE(FileExists(FILE_NAME)) << "nothing written";
  }
}

TEST_F(SavedDataRecoveryTest, AFolderSyncFailingAfterTheRenameIsReportedAsWrittenInDoubt) {
  WriteFile(FILE_NAME, Progress(10, 0));
  auto c = NewController();
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
  // The folder sync comes after the rename, so the new contents are already in place when it
  // fails. That is why the outcome is a warning, and why the file holds 11.
  storage->FailAt(StorageStep::SYNC_FOLDER, EIO);
  log.Clear();
  c->SaveData();
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines().front().starts_with("[warning] Saved, but its durability is in doubt: ")) << log.Lines().front();
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(11, 0));
  // What the file holds is known: the next save writes, the backup follows, nothing is an error.
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
  // The fault is over without a call to Heal, and the count of log lines below stays at one, so
  // this save succeeded silently.
  c->SaveData();
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(12, 0));
  EXPECT_EQ(ReadFile("save.json.bak"), Progress(11, 0));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SavedDataRecoveryTest, ASecondInstanceReadsTheRecordAndWritesNothing) {
  WriteFile(FILE_NAME, Progress(10, 0));
  // Writing is refused from the start, yet reading still works, so the record loads with its 10.
  storage->RefuseWrites("another instance of the game (process 7) is using the data folder");
  auto c = NewController();
  EXPECT_EQ(Currency(*c), 10) << "it plays on the first instance's progress";
  EXPECT_FALSE(c->CanSave());
  log.Clear();
  for (int i = 0; i < 3; ++i) {
    c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    c->SaveData();
  }
  // Three saves are refused but one warning is logged, so a game that saves often does not fill
  // the log.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[warning] Not saved: another instance of the game (process 7) is "
                                                   "using the data folder"}));
  EXPECT_EQ(ReadFile(FILE_NAME), Progress(10, 0));
  EXPECT_FALSE(FileExists("save.json.bak"));
}

// Saves many times in one frame, as a fever's kills do: each counted by the missions and
// banked, each followed by a save.
class Fever : public Behaviour {
 public:
  SavedDataController* saved = nullptr;
  int kills = 0;
  int idleSaves = 0;
  void Update() override {
    // The counters run down to zero, so a batch set by the test takes place within a single frame
    // and later frames add nothing. Each kill saves before and after its reward, which makes 60
    // save requests for 30 kills.
    for (; kills > 0; --kills) {
      saved->SaveData();
      saved->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
      saved->SaveData();
    }
    for (; idleSaves > 0; --idleSaves) saved->SaveData();
  }
};

TEST_F(SavedDataRecoveryTest, AFrameOfManySavesWritesOnceAndACrashAtAnyStepKeepsThePreviousFrame) {
  // The steps are listed in the order a save goes through them; the position of the crash relative
  // to the rename decides which record survives.
  const StorageStep steps[] = {StorageStep::MAKE_FOLDER, StorageStep::OPEN_TEMP, StorageStep::WRITE,
                               StorageStep::SYNC_FILE,   StorageStep::CLOSE,     StorageStep::KEEP_PREVIOUS,
                               StorageStep::RENAME,      StorageStep::SYNC_FOLDER};
  auto syncs = [&] { return storage->Reached(StorageStep::SYNC_FILE) + storage->Reached(StorageStep::SYNC_FOLDER); };
  for (StorageStep step : steps) {
    SCOPED_TRACE(StorageStepName(step));
    for (const auto& e : std::filesystem::directory_iterator(dataDir.Path())) std::filesystem::remove_all(e.path());
    Node* app = MakeNode("App");
    auto* saved = app->AddComponent<SavedDataController>();
    saved->dataPath = FILE_NAME;
    auto* fever = app->AddComponent<Fever>();
    fever->saved = saved;
    fever->kills = 1;
    Step(2);  // the fresh record, then the previous frame: one kill
    // A separate controller reads the file as the next launch would, so this sees what was written
    // and not what the running controller holds.
    ASSERT_EQ(Currency(*NewController()), 1);

    // A frame that changes nothing writes nothing.
    const int renames = storage->Reached(StorageStep::RENAME);
    fever->idleSaves = 5;
    Step(1);
    // Renames stand for completed writes here, since each write of the record ends by renaming the
    // temporary file into place.
    EXPECT_EQ(storage->Reached(StorageStep::RENAME), renames);

    // Thirty kills in a frame: one write of the whole record, the file and its folder synced once.
    const int before = syncs();
    fever->kills = 30;
    storage->CrashAt(step);
    Step(1);
    // At most one sync of the file and one of its folder. The bound is not an equality because a
    // crash at an early step leaves one or both out.
    EXPECT_LE(syncs() - before, 2);
    EXPECT_LE(storage->Reached(StorageStep::RENAME) - renames, 1);
    // The process died there; what the next launch finds is a record no older than the
    // previous frame's.
    storage->Heal();
    const int64_t found = Currency(*NewController());
    // Either the earlier record with 1 or the whole frame's 1 + 30 = 31. A value in between would
    // mean that part of the frame had been written on its own.
    EXPECT_TRUE(found == 1 || found == 31) << found;
    // By the folder sync the rename has been done, so here the new record must be the one found.
    if (step == StorageStep::SYNC_FOLDER) {
      EXPECT_EQ(found, 31);
    }
    // The next round builds another App on the same path. Left alive, this one's controllers would
    // keep updating and could write to the same file.
    scene->DestroyImmediate(*app);
  }
}

}  // namespace
