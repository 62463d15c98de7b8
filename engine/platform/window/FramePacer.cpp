/*
 * Sleeps until next_, a due time that advances by whole periods so that oversleeping does not add
 * up, while last_ only measures.
 */
#include "engine/platform/window/FramePacer.h"

#include <algorithm>
#include <thread>

#include "engine/core/Application.h"

FramePacer::FramePacer() : last_(std::chrono::steady_clock::now()), next_(last_) {}

float FramePacer::WaitNextFrame() {
  using clock = std::chrono::steady_clock;
  const int fps = Application::targetFrameRate;
  if (fps > 0) {
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_ += period;
    const auto now = clock::now();
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
    } else if (now - next_ > period * 4) {
      next_ = now;  // far behind (a stall): do not rush to catch up
    }
  }
  const auto now = clock::now();
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::min(dt, 0.25f);
}
