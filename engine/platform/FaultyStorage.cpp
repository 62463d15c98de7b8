#include "engine/platform/FaultyStorage.h"

void FaultyStorage::FailAt(StorageStep step, int err, int times) { faults_[step] = Fault{err, times, false}; }

void FaultyStorage::CrashAt(StorageStep step) { faults_[step] = Fault{EINTR, 1, true}; }

int FaultyStorage::InjectFault(StorageStep step, bool& abandon) {
  auto it = faults_.find(step);
  if (it == faults_.end()) return 0;
  Fault f = it->second;
  if (f.times > 0 && --it->second.times == 0) faults_.erase(it);
  abandon = f.crash;
  ++fired_;
  return f.err;
}
