#pragma once
// When the process began, as main() saw it, so that a run can report how long the player
// waited for its first shown frame. Mark() is the first thing main() does; a program that
// never marks measures from its first call here.
#include <cstdint>

class LaunchClock {
 public:
  static void Mark();
  // Seconds since Mark() on the steady clock.
  static double SecondsSinceMark();
  // The real-time clock in nanoseconds since 1970: a script that stamped the same clock just
  // before starting the process gets the whole wait, the time before main() included.
  static int64_t UnixNanosNow();
};
