/*
 * Scripts failures into the disk storage's steps by overriding its two hooks.
 */
#include "engine/platform/FaultyStorage.h"

#include <algorithm>

void FaultyStorage::FailAt(StorageStep step, int err, int times) { faults_[step] = Fault{err, times, false}; }

void FaultyStorage::CrashAt(StorageStep step) { faults_[step] = Fault{EINTR, 1, true}; }

int FaultyStorage::InjectFault(StorageStep step, bool& abandon) {
  ++reached_[step];
  auto it = faults_.find(step);
  if (it == faults_.end()) return 0;
  Fault f = it->second;
  // With times 2 the entry drops to 1, then is erased; -1 is never counted down. `f` is a copy
  // because erasing frees the entry.
  if (f.times > 0 && --it->second.times == 0) faults_.erase(it);
  abandon = f.crash;
  ++fired_;
  return f.err;
}

std::size_t FaultyStorage::Room(std::size_t wanted) {
  const std::size_t granted = std::min(wanted, room_);
  if (room_ != std::numeric_limits<std::size_t>::max()) room_ -= granted;
  return granted;
}
