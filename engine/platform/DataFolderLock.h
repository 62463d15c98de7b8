#pragma once
// One game instance per data folder: the instance that holds the lock saves; another one
// started on the same folder learns who holds it and must not write there. The lock is an
// advisory lock on "<folder>/gale.lock", released when the holder exits or dies.
#include <memory>
#include <string>

class DataFolderLock {
 public:
  static constexpr const char* FILE_NAME = "gale.lock";

  enum class Outcome {
    ACQUIRED,  // this instance owns the folder
    HELD,      // another instance does: `why` names it
    FAILED     // no lock could be taken (a read-only folder, say): `why` says so
  };

  // The lock is held while the returned object lives (null unless ACQUIRED).
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, Outcome& outcome, std::string& why);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};
