#pragma once
// Disk storage that fails on request, for tests: a full disk, a read-only folder, or a
// crash between two steps of a write.
//   FaultyStorage storage(dir);
//   storage.FailAt(StorageStep::WRITE, ENOSPC);         // the next write finds the disk full
//   storage.CrashAt(StorageStep::RENAME);               // dies after writing, before the rename
//   storage.FillDisk(10);                               // 10 more bytes fit, then ENOSPC
#include <cerrno>
#include <cstddef>
#include <limits>
#include <map>

#include "engine/platform/DiskStorage.h"

class FaultyStorage final : public DiskStorage {
 public:
  using DiskStorage::DiskStorage;

  // The next `times` calls reaching `step` fail with `err` (-1: every call until Heal).
  void FailAt(StorageStep step, int err = EIO, int times = 1);
  // Like FailAt once, but leaves the files as a process killed at that step would.
  void CrashAt(StorageStep step);
  // The disk takes `bytes` more bytes; a write past them stops there with ENOSPC.
  void FillDisk(std::size_t bytes) { room_ = bytes; }
  void Heal() {
    faults_.clear();
    room_ = std::numeric_limits<std::size_t>::max();
  }
  // How many injected faults have fired.
  int FaultsFired() const { return fired_; }
  // How many times `step` was reached, faulty or not.
  int Reached(StorageStep step) const {
    auto it = reached_.find(step);
    return it == reached_.end() ? 0 : it->second;
  }

 protected:
  int InjectFault(StorageStep step, bool& abandon) override;
  std::size_t Room(std::size_t wanted) override;

 private:
  struct Fault {
    int err = EIO;
    int times = 1;
    bool crash = false;
  };
  std::map<StorageStep, Fault> faults_;
  std::map<StorageStep, int> reached_;
  std::size_t room_ = std::numeric_limits<std::size_t>::max();
  int fired_ = 0;
};
