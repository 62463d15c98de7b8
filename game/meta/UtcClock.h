#pragma once
// The device's UTC wall clock, as the saved record counts time: ticks of 100 ns since
// 1 January of year 1. The meta game measures real time (time away, mission batches)
// through one of these, so tests can hand in a clock of their own. Main thread.
#include <cstdint>

class UtcClock {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

  virtual ~UtcClock() = default;
  // The device's clock unless overridden.
  virtual int64_t NowTicks() const;

  static const UtcClock& System();
  // Development runs may shift the device's clock (--clock-offset-hours), so time away and
  // mission expiry can be seen without waiting.
  static inline int64_t systemOffsetTicks = 0;
};
