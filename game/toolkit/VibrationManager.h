#pragma once
// Short haptic pulses for game events, throttled: a request within MinDelay of the last
// pulse is dropped unless it is stronger. The settings and the throttle state are
// process-wide; the player's vibration setting drives Enabled. Main thread.
#include <cstdint>
#include <string>

namespace Toolkit {

class VibrationManager {
 public:
  enum class VibrationType : int32_t { SMALL = 0, MEDIUM = 1, BIG = 2 };

  static inline bool Enabled = true;
  // Logs every decision; the application turns it off outside development runs.
  static inline bool LogEnabled = true;
  static inline float MinDelay = 0.1f;  // seconds of game time
  static inline int64_t AndroidSmallLen = 25;  // ms
  static inline int32_t AndroidSmallAmplitude = 64;  // 1..255
  static inline int64_t AndroidMediumLen = 100;
  static inline int32_t AndroidMediumAmplitude = 128;
  static inline int64_t AndroidBigLen = 300;
  static inline int32_t AndroidBigAmplitude = -1;  // the device's default amplitude

  static inline float lastVibrationFrameTime = -1.0f;  // game time of the last pulse sent
  static inline VibrationType lastVibrationType = VibrationType::SMALL;

  // Sends one pulse of `type` unless switched off or throttled.
  static void Vibrate(VibrationType type);

  // "SMALL", "MEDIUM", "BIG", or the number of any other value.
  static std::string VibrationTypeName(VibrationType type);

  // Back to the start-of-process settings and throttle; test fixtures call it.
  static void Reset();
};

}  // namespace Toolkit
