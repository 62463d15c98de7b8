#pragma once
// Measures real frame lengths and waits out the rest of a frame so that the loop runs no
// faster than Application::targetFrameRate (-1 or 0: no limit, vsync paces it).
#include <chrono>

class FramePacer {
 public:
  FramePacer();
  // Waits as needed, then answers the real seconds since the previous call (capped at
  // 0.25 s so a stall does not become one giant step).
  float WaitNextFrame();

 private:
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::time_point next_;
};
