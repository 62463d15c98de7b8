#pragma once
// Process-wide application state the game can read or request.
#include <cstdint>
#include <optional>
#include <string>

struct Application {
  // Frames per second the loop aims at; -1 runs as fast as the display allows.
  static inline int targetFrameRate = -1;
  // The application's data folder (saved record and settings).
  static inline std::string persistentDataPath;
  static inline bool isFocused = true;
  static inline bool isPaused = false;
  // Set by --seed: every generator seeds from it instead of the clock, so runs replay.
  static inline std::optional<uint64_t> fixedSeed;
  // Headless runs: no window, no sound, fixed frame length.
  static inline bool isHeadless = false;
  // Development runs (debug builds, --dev): services simulate what a device would do.
  static inline bool isDevelopmentRun = false;

  static void Quit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }

 private:
  static inline bool quitRequested_ = false;
};
