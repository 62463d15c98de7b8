/*
 * Sends pulses to the haptics service, choosing between effects and legacy calls by the SDK level.
 * That choice goes through UsesEffects and so through the cached getSDKInt, which makes the first
 * answer hold until the caches are cleared.
 */
#include "game/toolkit/AndroidVibrationManager.h"

#include <utility>

#include "engine/platform/Platform.h"

namespace Toolkit {

int AndroidVibrationManager::getSDKInt() {
  if (!sdkInt_) {
    // Without a reader the level is 26, so effects are used. A reader that returns nothing gives
    // -1, and that failure is cached too, not retried on the next call.
    std::optional<int> read = sdkIntReader_ ? sdkIntReader_() : std::optional<int>(EFFECTS_SDK_INT);
    sdkInt_ = read.value_or(-1);
  }
  return *sdkInt_;
}

int AndroidVibrationManager::GetDefaultAmplitude() {
  if (!defaultAmplitude_) defaultAmplitude_ = Haptics::DEFAULT_AMPLITUDE;
  return *defaultAmplitude_;
}

void AndroidVibrationManager::CreateOneShot(int64_t ms) {
  if (UsesEffects()) {
    CreateOneShot(ms, GetDefaultAmplitude());
  } else {
    Platform::GetHaptics().Vibrate(ms);
  }
}

void AndroidVibrationManager::CreateOneShot(int64_t ms, int amplitude) {
  if (!UsesEffects()) {
    Platform::GetHaptics().Vibrate(ms);  // the legacy call knows no amplitude
    return;
  }
  Platform::GetHaptics().Vibrate(ms, amplitude);
}

void AndroidVibrationManager::CreateWaveform(std::span<const int64_t> timings, int repeat) {
  Platform::GetHaptics().VibrateWaveform(timings, {}, repeat);
}

void AndroidVibrationManager::CreateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes,
                                             int repeat) {
  // An empty span stands for no amplitudes, the same form the overload without amplitudes passes.
  Platform::GetHaptics().VibrateWaveform(timings, UsesEffects() ? amplitudes : std::span<const int>(), repeat);
}

bool AndroidVibrationManager::HasVibrator() {
  if (!hasVibrator_) hasVibrator_ = Platform::GetHaptics().HasVibrator();
  return *hasVibrator_;
}

bool AndroidVibrationManager::HasAmplituideControl() {
  // Below level 26 the service is not asked at all, and false is what gets cached.
  if (!hasAmplitudeControl_) hasAmplitudeControl_ = UsesEffects() && Platform::GetHaptics().HasAmplitudeControl();
  return *hasAmplitudeControl_;
}

void AndroidVibrationManager::Cancel() { Platform::GetHaptics().Cancel(); }

void AndroidVibrationManager::SetSdkIntReader(SdkIntReader reader) {
  sdkIntReader_ = std::move(reader);
  // The cached amplitude-control answer depends on the SDK level, so it must go together with the
  // old level.
  ForgetCachedAnswers();
}

void AndroidVibrationManager::ForgetCachedAnswers() {
  sdkInt_.reset();
  defaultAmplitude_.reset();
  hasVibrator_.reset();
  hasAmplitudeControl_.reset();
}

}  // namespace Toolkit
