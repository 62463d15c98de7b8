#pragma once
// The copies a screen made under a container the last time it was shown, handed out again
// in order, so that showing it again makes none once there are enough. Children without a
// T (or already on their way out) are destroyed as they are passed. Main thread.
#include <cstddef>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"

template <class T>
class ReusedChildren {
 public:
  explicit ReusedChildren(Node* parent) : parent_(parent), count_(parent ? parent->ChildCount() : 0) {}

  // The next kept copy, or null when none is left.
  T* Next() {
    while (scan_ < count_) {
      Node* child = parent_->GetChild(scan_++);
      if (child->IsDestroyPending()) continue;
      if (T* kept = child->template GetComponent<T>()) return kept;
      Destroy(child);
    }
    return nullptr;
  }

  // The next kept copy, put to sleep and woken so that it starts over as a new one would, or
  // a new copy of `prefab`.
  T* NextOrNew(const T& prefab) {
    if (T* kept = Next()) {
      kept->node().SetActive(false);
      kept->node().SetActive(true);
      return kept;
    }
    return Instantiate(prefab, parent_);
  }

  // Puts to sleep the copies this showing did not use.
  void SleepRest() {
    while (T* unused = Next()) unused->node().SetActive(false);
  }

 private:
  Node* parent_;
  std::size_t count_;
  std::size_t scan_ = 0;
};
