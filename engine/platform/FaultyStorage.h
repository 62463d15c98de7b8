#pragma once
// Disk storage that fails on request, for tests: a full disk, a read-only folder, or a
// crash between two steps of a write.
//   FaultyStorage storage(dir);
//   storage.FailAt(StorageStep::WRITE, ENOSPC);         // the next write finds the disk full
//   storage.CrashAt(StorageStep::RENAME);               // dies after writing, before the rename
#include <cerrno>
#include <map>

#include "engine/platform/DiskStorage.h"

class FaultyStorage final : public DiskStorage {
 public:
  using DiskStorage::DiskStorage;

  // The next `times` calls reaching `step` fail with `err` (-1: every call until Heal).
  void FailAt(StorageStep step, int err = EIO, int times = 1);
  // Like FailAt once, but leaves the files as a process killed at that step would.
  void CrashAt(StorageStep step);
  void Heal() { faults_.clear(); }
  // How many injected faults have fired.
  int FaultsFired() const { return fired_; }

 protected:
  int InjectFault(StorageStep step, bool& abandon) override;

 private:
  struct Fault {
    int err = EIO;
    int times = 1;
    bool crash = false;
  };
  std::map<StorageStep, Fault> faults_;
  int fired_ = 0;
};
