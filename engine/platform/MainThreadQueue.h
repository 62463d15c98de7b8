#pragma once
// Calls to run on the main thread in a later frame: service completions are never
// delivered inside the call that asked for them. Post is safe from any thread; Drain
// runs on the main thread only.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
 public:
  // Runs at the first Drain of a frame after the current one.
  void Post(std::function<void()> fn);
  // Runs, in posting order, what was posted before frame `frame`. Calls posted while
  // draining wait for a later frame.
  void Drain(int64_t frame);
  std::size_t Pending() const;

 private:
  struct Item {
    int64_t frame;
    std::function<void()> fn;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
  std::vector<Item> running_;  // reused, so that steady frames allocate nothing
};
