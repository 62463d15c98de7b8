#pragma once
// Implemented by components anywhere in a pooled copy that must react when the copy is
// parked (OnRelease) and handed out again (OnReset).

namespace Toolkit {

class PooledObjectListener {
 public:
  virtual ~PooledObjectListener() = default;
  virtual void OnRelease() = 0;
  virtual void OnReset() = 0;
};

}  // namespace Toolkit
