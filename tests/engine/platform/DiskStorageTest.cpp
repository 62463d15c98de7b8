/*
 * Exercises file storage on a real temporary folder through FaultyStorage, which can make a chosen
 * step fail, crash or run out of space. A write goes to a temporary file that is synced, closed
 * and renamed over the old one, after which the folder is synced; the tests stop it at those
 * points and look at what is left on disk. They check that a reader finds either the old text or
 * the new one whole, that errors name the step and the cause, and that appends, reads and
 * comparisons cope with damaged or odd files.
 */
#include "engine/platform/DiskStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/platform/FaultyStorage.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder and a storage rooted in it. The helpers look at the folder
// directly rather than through the storage, so an injected fault cannot distort what they report.
class Storage_ : public ::testing::Test {
 protected:
  std::string Read(const std::string& name) {
    // A file that cannot be opened reads as an empty text, so a comparison with a text that is not
    // empty also proves that the file exists.
    std::ifstream in(dir.File(name));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Files of the folder other than the ones named, such as leftover temporaries.
  int OtherFiles(std::initializer_list<std::string> known) {
    int n = 0;
    // Looks at the top level only: a subfolder counts as one entry and its contents are not
    // visited.
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      if (std::find(known.begin(), known.end(), e.path().filename().string()) == known.end()) ++n;
    }
    return n;
  }
  TempDir dir;
  // Declared after dir because it is built from dir's path; members are initialised in the order
  // of their declaration.
  FaultyStorage storage{dir.Path()};
};

}  // namespace

TEST_F(Storage_, WritesReadsAndReplacesWholeFiles) {
  std::string text;
  // A missing file has a status of its own, so a caller can tell a first start from a file that
  // could not be read.
  EXPECT_EQ(storage.ReadText("save.json", text).status, IoStatus::NOT_FOUND);
  ASSERT_TRUE(storage.WriteText("save.json", "{\"a\":1}").Ok());
  ASSERT_TRUE(storage.WriteText("save.json", "{\"a\":2}").Ok());
  ASSERT_TRUE(storage.ReadText("save.json", text).Ok());
  EXPECT_EQ(text, "{\"a\":2}");
  EXPECT_EQ(OtherFiles({"save.json"}), 0) << "no temporary file is left behind";

  // The folders on the way are created by the write itself.
  ASSERT_TRUE(storage.WriteText("sub/folder/deep.txt", "x").Ok());
  EXPECT_TRUE(storage.Exists("sub/folder/deep.txt"));
  ASSERT_TRUE(storage.AppendText("journal.jsonl", "1\n").Ok());
  ASSERT_TRUE(storage.AppendText("journal.jsonl", "2\n").Ok());
  EXPECT_EQ(Read("journal.jsonl"), "1\n2\n");
  ASSERT_TRUE(storage.Move("journal.jsonl", "old.jsonl").Ok());
  EXPECT_TRUE(storage.Remove("old.jsonl").Ok());
  EXPECT_TRUE(storage.Remove("old.jsonl").Ok()) << "removing what is gone is fine";
  EXPECT_FALSE(storage.Exists("old.jsonl"));
}

TEST_F(Storage_, RefusesPathsOutsideTheDataFolder) {
  // The third name starts inside the folder but climbs out: a/.. is the root again, and the next
  // .. is above it. The empty name would mean the folder itself and is refused as well.
  for (const char* bad : {"/etc/passwd", "../escape.txt", "a/../../b", ""}) {
    IoResult r = storage.WriteText(bad, "x");
    EXPECT_EQ(r.status, IoStatus::FAILED) << bad;
    EXPECT_TRUE(r.error.starts_with("refused file name")) << r.error;
  }
  EXPECT_FALSE(fs::exists(fs::path(dir.Path()).parent_path() / "escape.txt"));
}

TEST_F(Storage_, ACrashBetweenWriteAndRenameLeavesTheOldFile) {
  ASSERT_TRUE(storage.WriteText("save.json", "old").Ok());
  // These steps come before the new file takes the name, the crash at RENAME being one that
  // strikes before the rename is done. So the old text has to be there after every one of them.
  for (StorageStep step : {StorageStep::WRITE, StorageStep::SYNC_FILE, StorageStep::CLOSE, StorageStep::RENAME}) {
    // A crash is armed for one write only, which is why the plain write after the loop succeeds
    // without a call to Heal.
    storage.CrashAt(step);
    EXPECT_FALSE(storage.WriteText("save.json", "new").Ok());
    EXPECT_EQ(Read("save.json"), "old") << StorageStepName(step);
  }
  // A crashed process cannot tidy up after itself, unlike a write that merely fails and removes
  // its own temporary file.
  EXPECT_GT(OtherFiles({"save.json"}), 0) << "a crash leaves its temporary file";
  ASSERT_TRUE(storage.WriteText("save.json", "new").Ok());
  EXPECT_EQ(Read("save.json"), "new");
  EXPECT_EQ(OtherFiles({"save.json"}), 0) << "the next write sweeps what crashes left";
}

TEST_F(Storage_, AFailedStepIsReportedAndTheOldFileStaysIntact) {
  ASSERT_TRUE(storage.WriteText("save.json", "old").Ok());
  // Each row pairs a step with the error it meets, and the message has to carry both: WRITE with
  // ENOSPC becomes "writing failed: No space left on device". The second half is the system's own
  // wording for the error number.
  struct Case {
    StorageStep step;
    int err;
    std::string said;
  } cases[] = {
      {StorageStep::OPEN_TEMP, EROFS, "creating the temporary file failed: Read-only file system"},
      {StorageStep::OPEN_TEMP, EACCES, "creating the temporary file failed: Permission denied"},
      {StorageStep::WRITE, ENOSPC, "writing failed: No space left on device"},
      {StorageStep::SYNC_FILE, EIO, "syncing the file failed: Input/output error"},
      {StorageStep::RENAME, EXDEV, "renaming over the old file failed: Invalid cross-device link"},
      {StorageStep::MAKE_FOLDER, EACCES, "creating the folder failed: Permission denied"},
  };
  for (const Case& c : cases) {
    // The fault strikes once and is then used up, so no row inherits the fault of the row before.
    storage.FailAt(c.step, c.err);
    IoResult r = storage.WriteText("save.json", "new");
    EXPECT_EQ(r.status, IoStatus::FAILED);
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(dir.Path()), std::string::npos) << "the error names the file: " << r.error;
    EXPECT_EQ(Read("save.json"), "old");
    EXPECT_EQ(OtherFiles({"save.json"}), 0) << c.said;
  }
  // After the rename the new text is in place: a folder sync failure says so, and that its
  // durability is in doubt, rather than that the write failed.
  storage.FailAt(StorageStep::SYNC_FOLDER, EIO);
  IoResult r = storage.WriteText("save.json", "new");
  EXPECT_EQ(r.status, IoStatus::UNSYNCED);
  // Written asks whether the new text is in place, not whether it is certain to last, so it holds
  // for UNSYNCED too.
  EXPECT_TRUE(r.Written());
  EXPECT_NE(r.error.find("syncing the folder failed: Input/output error"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("is written, but whether it survives a power cut is in doubt"), std::string::npos) << r.error;
  EXPECT_EQ(Read("save.json"), "new");
}

TEST_F(Storage_, ReadsOnlyRegularFilesOfAPlausibleSize) {
  // Each would block the start for ever or grow memory without bound if read blindly.
  ASSERT_EQ(::mkfifo(dir.File("fifo.json").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir.File("zero.json"));
  fs::create_directory(dir.File("folder.json"));
  // The file has to exist before resize_file can stretch it, so an empty one is made first.
  std::ofstream(dir.File("huge.json")).close();
  fs::resize_file(dir.File("huge.json"), DiskStorage::MAX_READ_BYTES + 1);  // sparse: costs no disk
  struct Case {
    const char* name;
    const char* said;
  } cases[] = {
      {"fifo.json", "reading refused: not a regular file"},
      {"zero.json", "reading refused: not a regular file"},
      {"folder.json", "reading failed: Is a directory"},
      {"huge.json", "reading refused: larger than"},
  };
  for (const Case& c : cases) {
    // The text is filled beforehand to show that a failed read leaves the caller's string as it
    // was.
    std::string text = "kept";
    IoResult r = storage.ReadText(c.name, text);
    EXPECT_EQ(r.status, IoStatus::FAILED) << c.name;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(dir.File(c.name)), std::string::npos) << r.error;
    EXPECT_EQ(text, "kept");
  }
  std::ofstream(dir.File("real.json")) << "{}";
  // Links are followed and the target decides: this one leads to a regular file and reads, while
  // zero.json above leads to a device and is refused.
  fs::create_symlink(dir.File("real.json"), dir.File("link.json"));
  std::string text;
  ASSERT_TRUE(storage.ReadText("link.json", text).Ok()) << "a link to a regular file reads";
  EXPECT_EQ(text, "{}");
}

TEST_F(Storage_, AppendsWholeLinesOrNothingAndMendsATornTail) {
  // A line counts only once its newline is written. With "a\nbr" the unfinished "br" is cut off
  // before "new\n" goes in, giving "a\nnew\n". With room for 2 bytes only "ne" of the new line
  // would fit, so the file goes back to "a\n". When the disk fills after a torn tail, the tail
  // stays cut although the append fails.
  struct Case {
    const char* what;
    std::string before;  // the journal as a crash or an older build left it
    std::size_t room;    // bytes the disk still takes
    bool appended;
    std::string after;
  } cases[] = {
      {"room for it", "a\n", 100, true, "a\nnew\n"},
      {"disk full midway", "a\n", 2, false, "a\n"},
      {"disk full at once", "a\n", 0, false, "a\n"},
      {"torn tail", "a\nbr", 100, true, "a\nnew\n"},
      {"only a torn line", "bro", 100, true, "new\n"},
      {"torn tail, then disk full", "a\nbr", 1, false, "a\n"},
      {"no journal yet", "", 100, true, "new\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir.File("journal.jsonl"));
    // An empty text here means that there is no file at all, not a file of length zero.
    if (!c.before.empty()) std::ofstream(dir.File("journal.jsonl"), std::ios::binary) << c.before;
    storage.FillDisk(c.room);
    IoResult r = storage.AppendText("journal.jsonl", "new\n");
    // Lifts the limit before the checks, so that the next row starts with a disk that works.
    storage.Heal();
    EXPECT_EQ(r.Ok(), c.appended) << r.error;
    if (!c.appended) {
      EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
    }
    EXPECT_EQ(Read("journal.jsonl"), c.after);
  }
}

TEST_F(Storage_, KeepingThePreviousVersionSurvivesACrashAtEveryStep) {
  const StorageStep steps[] = {StorageStep::MAKE_FOLDER, StorageStep::OPEN_TEMP, StorageStep::WRITE,
                               StorageStep::SYNC_FILE,   StorageStep::CLOSE,     StorageStep::KEEP_PREVIOUS,
                               StorageStep::RENAME,      StorageStep::SYNC_FOLDER};
  // Each round starts from "old" under the main name and no backup, so a backup found afterwards
  // was made by this round's write.
  for (StorageStep step : steps) {
    SCOPED_TRACE(StorageStepName(step));
    ASSERT_TRUE(storage.WriteText("save.json", "old").Ok());
    fs::remove(dir.File("save.json.bak"));
    storage.CrashAt(step);
    // The third argument names the file that keeps the previous text. The result is not checked,
    // since only what is on disk matters after a crash.
    storage.WriteText("save.json", "new", "save.json.bak");
    // Whatever the step, the newest complete text is under one of the two names.
    const bool hasFile = fs::exists(dir.File("save.json"));
    // The main name is looked at first and the backup only when it is missing, the order in which
    // a loader would have to search.
    const std::string newest = hasFile ? Read("save.json") : Read("save.json.bak");
    EXPECT_TRUE(newest == "old" || newest == "new") << newest;
    if (!hasFile) {
      // With a backup asked for, the old file is first moved to the backup name and then the
      // temporary file to the main name. A crash at RENAME falls between the two, so "old" is
      // found under the backup name alone.
      EXPECT_EQ(step, StorageStep::RENAME) << "only between the two renames is the file missing";
    }
  }
  storage.Heal();
  ASSERT_TRUE(storage.WriteText("save.json", "old").Ok());
  ASSERT_TRUE(storage.WriteText("save.json", "new", "save.json.bak").Ok());
  EXPECT_EQ(Read("save.json"), "new");
  EXPECT_EQ(Read("save.json.bak"), "old");
  // A failed rename puts the file back where it was.
  storage.FailAt(StorageStep::RENAME, EIO);
  EXPECT_FALSE(storage.WriteText("save.json", "newer", "save.json.bak").Written());
  EXPECT_EQ(Read("save.json"), "new");
  // The list only excuses names and does not require them: this holds whether or not a backup is
  // left after the failed write.
  EXPECT_EQ(OtherFiles({"save.json", "save.json.bak"}), 0);
}

TEST_F(Storage_, RefusedWritesTouchNothing) {
  ASSERT_TRUE(storage.WriteText("save.json", "mine").Ok());
  // Named like a temporary file of this storage. A write that is allowed sweeps leftovers, but a
  // refused one must not, because the file may belong to the instance that owns the folder.
  std::ofstream(dir.File("save.json.tmp-1-1")) << "another writer's temporary file";
  storage.RefuseWrites("another instance of the game is using the data folder");
  // Covers the four calls that change the folder. The elements of a braced list are evaluated from
  // left to right, so they run in this order.
  const IoResult results[] = {storage.WriteText("save.json", "theirs"), storage.AppendText("j.jsonl", "x\n"),
                              storage.Remove("save.json"), storage.Move("save.json", "moved.json")};
  for (const IoResult& r : results) {
    EXPECT_EQ(r.status, IoStatus::FAILED);
    EXPECT_NE(r.error.find("not written: another instance of the game is using the data folder"), std::string::npos)
        << r.error;
  }
  EXPECT_EQ(Read("save.json"), "mine");
  // Neither j.jsonl nor moved.json has appeared, and the other writer's temporary file is not
  // counted.
  EXPECT_EQ(OtherFiles({"save.json", "save.json.tmp-1-1"}), 0);
  std::string text;
  EXPECT_TRUE(storage.ReadText("save.json", text).Ok()) << "reading goes on";
}

TEST_F(Storage_, RealFileSystemErrorsAreReported) {
  // No fault is injected here: the system itself refuses to rename a file over a folder, so the
  // write gets as far as its rename.
  fs::create_directory(dir.File("save.json"));  // a folder where the file should be
  IoResult w = storage.WriteText("save.json", "x");
  EXPECT_EQ(w.status, IoStatus::FAILED);
  EXPECT_NE(w.error.find("renaming over the old file failed"), std::string::npos) << w.error;
  std::string text;
  EXPECT_EQ(storage.ReadText("save.json", text).status, IoStatus::FAILED);

  std::ofstream(dir.File("blocker")) << "file";
  EXPECT_NE(storage.WriteText("blocker/inside.txt", "x").error.find("creating the folder failed"), std::string::npos);

  storage.FailAt(StorageStep::READ, EIO);
  EXPECT_EQ(storage.ReadText("save.json", text).status, IoStatus::FAILED);
}

TEST_F(Storage_, HoldsAnswersWhetherTheFileIsExactlyTheText) {
  // Longer than one read, so that a difference after the first block is seen too.
  const std::string big(40000, 'x');
  ASSERT_TRUE(storage.WriteText("save.json", big).Ok());
  ASSERT_EQ(::mkfifo(dir.File("fifo.json").c_str(), 0644), 0);
  fs::create_directory(dir.File("folder.json"));
  // Equal in length and different in the last byte only, so neither a size check nor a look at the
  // first block can tell the two apart.
  std::string lastDiffers = big;
  lastDiffers.back() = 'y';
  // The shorter text is a prefix of the file and the file is a prefix of the longer one, so the
  // ends have to match as well. The last three rows ask about an empty text: a missing file, a
  // pipe and a folder are not the same as an empty file, and the pipe must not make the call wait.
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    bool holds;
  } cases[] = {
      {"the same text", "save.json", big, true},
      {"the last byte differs", "save.json", lastDiffers, false},
      {"a shorter text", "save.json", big.substr(1), false},
      {"a longer text", "save.json", big + "x", false},
      {"no such file", "none.json", "", false},
      {"a pipe", "fifo.json", "", false},
      {"a folder", "folder.json", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(storage.Holds(c.file, c.text), c.holds) << c.what;
  storage.FailAt(StorageStep::READ, EIO);
  EXPECT_FALSE(storage.Holds("save.json", big)) << "a failed read holds nothing";
  // The fault was used up by the call before, so the same question now gets its true answer.
  EXPECT_TRUE(storage.Holds("save.json", big));
}

TEST_F(Storage_, AppendingMakesAMissingFolderAndReportsOneThatCannotBe) {
  // Appending creates the missing folders, both levels of them, just as a whole write does.
  ASSERT_TRUE(storage.AppendText("logs/deep/journal.jsonl", "1\n").Ok());
  EXPECT_EQ(Read("logs/deep/journal.jsonl"), "1\n");
  std::ofstream(dir.File("blocker")) << "file";
  IoResult r = storage.AppendText("blocker/journal.jsonl", "1\n");
  EXPECT_EQ(r.status, IoStatus::FAILED);
  EXPECT_NE(r.error.find("creating the folder failed"), std::string::npos) << r.error;
}

TEST_F(Storage_, AReadOnlyFolderRefusesTheWriteAndKeepsTheFile) {
  ASSERT_TRUE(storage.WriteText("save.json", "old").Ok());
  ::chmod(dir.Path().c_str(), 0555);
  // Root writes through folder permissions, so as root the write runs in a child
  // process that has dropped to an unprivileged user.
  auto attempt = [&] {
    // The cause is checked along with the status, so that a failure for some other reason does not
    // pass for a refusal by permissions.
    IoResult r = storage.WriteText("save.json", "new");
    return r.status == IoStatus::FAILED && r.error.find("Permission denied") != std::string::npos;
  };
  bool refused = false;
  if (geteuid() != 0) {
    refused = attempt();
  } else {
    // The child gets a copy of this process's memory, so the storage and the lambda work there
    // unchanged. What it finds out can come back only through its exit status.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group is dropped before the user, because a process that has given up root may no
      // longer change its group. If either call fails, the attempt is not made and the child
      // reports failure.
      bool ok = setgid(65534) == 0 && setuid(65534) == 0 && attempt();
      // Ends the child at once: exit handlers and buffered output copied from the parent must not
      // run or be printed a second time.
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as not refused.
    refused = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ::chmod(dir.Path().c_str(), 0700);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Read("save.json"), "old");
  EXPECT_EQ(OtherFiles({"save.json"}), 0);
}

TEST(DiskStorage, EmptyRootFollowsTheApplicationDataFolder) {
  TempDir dir;
  // Built without a root and before the path is set, so the checks below show that the folder is
  // looked up at each call and not once at construction.
  DiskStorage storage;
  std::string saved = Application::persistentDataPath;
  Application::persistentDataPath = dir.Path();
  EXPECT_EQ(storage.FullPath("a.txt"), dir.Path() + "/a.txt");
  EXPECT_TRUE(storage.WriteText("a.txt", "x").Ok());
  // With no folder set, the write is refused rather than falling back to the working directory.
  Application::persistentDataPath = "";
  EXPECT_EQ(storage.WriteText("a.txt", "x").error, "no data folder is set");
  Application::persistentDataPath = saved;
}
