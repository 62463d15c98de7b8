/*
 * Holds calls stamped with the frame they were posted in, and runs those from earlier frames
 * outside the lock.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/core/Time.h"

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  items_.push_back({Time::frameCount, std::move(fn)});
}

void MainThreadQueue::Drain(int64_t frame) {
  {
    std::lock_guard lock(mutex_);
    std::size_t keep = 0;
    // Compacts in place, keeping order: with frames 5, 6, 5 and Drain(6), both 5s move to running_
    // and the 6 slides to index 0.
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].frame < frame) {
        running_.push_back(std::move(items_[i]));
      } else {
        if (keep != i) items_[keep] = std::move(items_[i]);
        ++keep;
      }
    }
    items_.resize(keep);
  }
  // Outside the lock: a completion may post again.
  for (auto& item : running_) item.fn();
  running_.clear();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}
