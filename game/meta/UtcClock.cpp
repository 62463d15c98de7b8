#include "game/meta/UtcClock.h"

#include <chrono>

namespace {
// Ticks between 1 January of year 1 and the Unix epoch.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
}  // namespace

int64_t UtcClock::NowTicks() const {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return systemOffsetTicks + UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

const UtcClock& UtcClock::System() {
  static const UtcClock system;
  return system;
}
