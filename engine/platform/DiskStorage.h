#pragma once
// Storage on the real file system. A write goes to a temporary file in the same folder,
// is synced, renamed over the target, and then the folder is synced: the rename alone
// survives a crash of the game, the syncs make it survive a power cut too. Reads take
// regular files only, up to MAX_READ_BYTES: a pipe or a device in a file's place is
// reported as unreadable rather than read for ever.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Storage.h"

// The steps of a write or read, named in errors and used by FaultyStorage.
enum class StorageStep {
  MAKE_FOLDER,
  OPEN_TEMP,
  WRITE,
  SYNC_FILE,
  CLOSE,
  KEEP_PREVIOUS,
  RENAME,
  SYNC_FOLDER,
  READ,
  APPEND,
  REMOVE
};

const char* StorageStepName(StorageStep step);

class DiskStorage : public Storage {
 public:
  // An empty root follows Application::persistentDataPath at every call.
  explicit DiskStorage(std::string root = {});

  // Far above any file the game writes (a saved record is a few kilobytes).
  static constexpr std::size_t MAX_READ_BYTES = std::size_t{64} << 20;

  std::string Root() const;
  std::string FullPath(std::string_view relativePath) const override;
  bool Exists(std::string_view relativePath) const override;
  IoResult ReadText(std::string_view relativePath, std::string& out) override;
  // Compares as it reads, holding no copy of the file.
  bool Holds(std::string_view relativePath, std::string_view text) override;
  IoResult WriteText(std::string_view relativePath, std::string_view text,
                     std::string_view keepPreviousAs = {}) override;
  IoResult AppendText(std::string_view relativePath, std::string_view text) override;
  IoResult Remove(std::string_view relativePath) override;
  IoResult Move(std::string_view from, std::string_view to) override;
  std::string WriteRefusal() const override { return refusal_; }

  // From now on every write, append, removal and move fails with `why` and touches nothing.
  void RefuseWrites(std::string why) { refusal_ = std::move(why); }

  // Refuses empty, absolute and ".." paths; the reason goes to `error`.
  static bool IsSafeRelativePath(std::string_view relativePath, std::string& error);

 protected:
  // Called before each step; a non-zero errno makes the step fail with that error.
  // `abandon` set to true leaves things as a crash at that point would (no clean-up).
  virtual int InjectFault(StorageStep /*step*/, bool& /*abandon*/) { return 0; }
  // How many of `wanted` bytes the disk takes before it is full (ENOSPC after those).
  virtual std::size_t Room(std::size_t wanted) { return wanted; }

 private:
  std::string_view RootView() const;
  void FullPathInto(std::string_view relativePath, std::string& out) const;
  IoResult Check(std::string_view relativePath, std::string& full) const;
  IoResult CheckWrite(std::string_view relativePath, std::string& full) const;
  IoResult StepFailed(StorageStep step, const std::string& full, int err) const;
  bool WriteAll(int fd, std::string_view text, int& err);
  std::string root_;
  std::string refusal_;
  std::vector<std::string> swept_;  // files whose stale temporaries this session removed
};
