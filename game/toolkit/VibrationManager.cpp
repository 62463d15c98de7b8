/*
 * Turns requests for a small, medium or big pulse into one-shot calls with the length and
 * amplitude set for that strength. Vibrate first checks the switch, then the throttle, which
 * compares the request with the time and type of the last pulse sent. Those two values are shared
 * by all callers, so one caller's pulse can hold back another's.
 */
#include "game/toolkit/VibrationManager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/toolkit/AndroidVibrationManager.h"

namespace Toolkit {

namespace {
// Formatted only when logging is on: a pulse in play builds no string.
void Trace(std::string_view line) {
  if (VibrationManager::LogEnabled) Log::Info(line);
}
template <class... Args>
void Trace(fmt::format_string<Args...> format, Args&&... args) {
  if (VibrationManager::LogEnabled) Log::Info(format, std::forward<Args>(args)...);
}
}  // namespace

void VibrationManager::Vibrate(VibrationType type) {
  if (!Enabled) {
    Trace("Vibration disabled");
    return;
  }
  const float now = Time::time;
  const float elapsed = now - lastVibrationFrameTime;
  // A negative last time means no pulse was sent yet: the first request always passes,
  // whatever MinDelay the game sets.
  if (lastVibrationFrameTime >= 0.0f && MinDelay > elapsed && lastVibrationType >= type) {
    Trace("Vibration ignored (lower or equal type {} / {} and delay not done {}) ", VibrationTypeName(type),
          VibrationTypeName(lastVibrationType), elapsed);
    return;
  }
  // Recorded only for requests that pass, so dropped ones never extend the wait. With MinDelay 0.1
  // and a MEDIUM at 1.00, a SMALL at 1.05 is dropped, while a BIG at 1.05 passes and starts a new
  // wait.
  lastVibrationFrameTime = now;
  lastVibrationType = type;
  int64_t length = 0;
  int32_t amplitude = -1;
  switch (type) {
    case VibrationType::SMALL:
      length = AndroidSmallLen;
      amplitude = AndroidSmallAmplitude;
      break;
    case VibrationType::MEDIUM:
      length = AndroidMediumLen;
      amplitude = AndroidMediumAmplitude;
      break;
    case VibrationType::BIG:
      length = AndroidBigLen;
      amplitude = AndroidBigAmplitude;
      break;
  }
  AndroidVibrationManager::CreateOneShot(length, amplitude);
  Trace("Vibrate {}", VibrationTypeName(type));
}

std::string VibrationManager::VibrationTypeName(VibrationType type) {
  switch (type) {
    case VibrationType::SMALL:
      return "SMALL";
    case VibrationType::MEDIUM:
      return "MEDIUM";
    case VibrationType::BIG:
      return "BIG";
  }
  return std::to_string(static_cast<int32_t>(type));
}

// These values repeat the initialisers in the header; change both together, or a reset will differ
// from a fresh start.
void VibrationManager::Reset() {
  Enabled = true;
  LogEnabled = true;
  MinDelay = 0.1f;
  AndroidSmallLen = 25;
  AndroidSmallAmplitude = 64;
  AndroidMediumLen = 100;
  AndroidMediumAmplitude = 128;
  AndroidBigLen = 300;
  AndroidBigAmplitude = -1;
  lastVibrationFrameTime = -1.0f;
  lastVibrationType = VibrationType::SMALL;
}

}  // namespace Toolkit
