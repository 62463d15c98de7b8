/*
 * Checks that a key-value store keeps typed values in prefs.json across restarts and never
 * destroys what it could not read. A restart is played by building a second store over the same
 * storage, which then knows only what reached the disk. Faults come from FaultyStorage, and the
 * log shows what the player's machine would report.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/platform/FaultyStorage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {
class KeyValues : public ::testing::Test {
 protected:
  std::string Read(const std::string& name) {
    std::ifstream in(dir.File(name));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDir dir;
  FaultyStorage storage{dir.Path()};
  LogCapture log;
};
}  // namespace

TEST_F(KeyValues, ValuesKeepTheirKindAndSurviveARestart) {
  {
    KeyValueStore kv(storage);
    kv.SetInt("sessions", 3);
    kv.SetFloat("volume", 0.25f);
    kv.SetString("cohort", "B");
    // The key exists as a float, so asking for an int gives the caller's default and no
    // conversion.
    EXPECT_EQ(kv.GetInt("volume", -1), -1) << "a key of another kind reads as the default";
    EXPECT_EQ(kv.GetString("missing", "none"), "none");
  }
  KeyValueStore again(storage);
  EXPECT_EQ(again.GetInt("sessions"), 3);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
  EXPECT_EQ(again.GetString("cohort"), "B");
  again.DeleteKey("cohort");
  EXPECT_FALSE(again.HasKey("cohort"));
  again.DeleteAll();
  // A fresh store reads the file again, which proves that the deletion reached the disk and not
  // just memory.
  EXPECT_FALSE(KeyValueStore(storage).HasKey("sessions"));
}

TEST_F(KeyValues, AStoreFollowingTheDataFolderReloadsWhenItMoves) {
  TempDir other;
  std::string saved = Application::persistentDataPath;
  // Has no root of its own and so follows Application::persistentDataPath. The store on top must
  // notice the move, or the values of one folder would show up in the other.
  DiskStorage following;
  KeyValueStore kv(following);
  Application::persistentDataPath = dir.Path();
  kv.SetInt("here", 1);
  Application::persistentDataPath = other.Path();
  EXPECT_FALSE(kv.HasKey("here"));
  kv.SetInt("there", 2);
  Application::persistentDataPath = dir.Path();
  EXPECT_EQ(kv.GetInt("here"), 1);
  EXPECT_FALSE(kv.HasKey("there"));
  Application::persistentDataPath = saved;
}

TEST_F(KeyValues, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::ofstream(dir.File("prefs.json")) << "{not json";
  KeyValueStore kv(storage);
  EXPECT_FALSE(kv.HasKey("anything"));
  EXPECT_EQ(Read("prefs.json.corrupt"), "{not json");
  EXPECT_TRUE(log.Contains("[error] Key-value store: " + dir.File("prefs.json") +
                           " is not a JSON object; kept as prefs.json.corrupt, starting empty"));
  kv.SetInt("a", 1);
  EXPECT_EQ(KeyValueStore(storage).GetInt("a"), 1);
}

TEST_F(KeyValues, AnUnreadableFileIsNeverOverwritten) {
  std::ofstream(dir.File("prefs.json")) << R"({"ints":{"keep":7}})";
  // With -1 the read keeps failing until Heal is called, rather than once. Writing in that state
  // would replace the unread key "keep" with just the new one.
  storage.FailAt(StorageStep::READ, EIO, -1);
  KeyValueStore kv(storage);
  kv.SetInt("new", 1);
  EXPECT_FALSE(kv.LastWriteOk());
  EXPECT_EQ(Read("prefs.json"), R"({"ints":{"keep":7}})");
  storage.Heal();
  kv.SetInt("new", 2);  // the file reads now: old keys come back, the change is written
  EXPECT_TRUE(kv.LastWriteOk());
  KeyValueStore after(storage);
  EXPECT_EQ(after.GetInt("keep"), 7);
  EXPECT_EQ(after.GetInt("new"), 2);
}

TEST_F(KeyValues, AFailedWriteIsLoggedAndTheValueKeptInMemory) {
  KeyValueStore kv(storage);
  storage.FailAt(StorageStep::WRITE, ENOSPC);
  kv.SetString("k", "v");
  EXPECT_FALSE(kv.LastWriteOk());
  EXPECT_EQ(kv.GetString("k"), "v");
  // The single line comes from the failed write; starting without a file logs nothing.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("No space left on device"), std::string::npos) << log.Lines()[0];
}
