#pragma once
// The two clocks. Written by the frame loop only; read anywhere on the main thread.
// Inside FixedUpdate and the physics step, deltaTime is the fixed step length.
#include <cstdint>

struct Time {
  static inline float time = 0.0f;               // game clock (scaled), seconds
  static inline float unscaledTime = 0.0f;       // real clock, seconds since start
  static inline float deltaTime = 0.0f;          // scaled frame length
  static inline float unscaledDeltaTime = 0.0f;  // real frame length
  static inline float fixedDeltaTime = 0.02f;    // fixed step length (designer data)
  static inline float fixedTime = 0.0f;          // game time of the current fixed step
  static inline float timeScale = 1.0f;          // 0 freezes the game clock, not the real one
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  // Back to the start-of-process values; the loop and test fixtures call it.
  static void Reset() {
    time = unscaledTime = deltaTime = unscaledDeltaTime = fixedTime = 0.0f;
    fixedDeltaTime = 0.02f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};
