#pragma once
// Implemented by components anywhere in a pooled copy that must react when the copy is
// parked (OnRelease) and handed out again (OnReset). OnPreload runs once, when the pool
// makes the copy, for work its first use would otherwise do in play (making room to
// subscribe, say); the copy is asleep then, so nothing else of it has run.

namespace Toolkit {

class PooledObjectListener {
 public:
  virtual ~PooledObjectListener() = default;
  virtual void OnRelease() = 0;
  virtual void OnReset() = 0;
  virtual void OnPreload() {}
};

}  // namespace Toolkit
