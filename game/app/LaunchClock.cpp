/*
 * Holds one start point for the process, from which the elapsed seconds are measured.
 */
#include "game/app/LaunchClock.h"

#include <chrono>

namespace {
std::chrono::steady_clock::time_point& MarkedAt() {
  static std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
  return at;
}
}  // namespace

void LaunchClock::Mark() { MarkedAt() = std::chrono::steady_clock::now(); }

double LaunchClock::SecondsSinceMark() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - MarkedAt()).count();
}

// The system clock can be set back or forward, so intervals here use the steady clock instead.
int64_t LaunchClock::UnixNanosNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
