#pragma once
// The phone's vibrator behind the platform's haptics service, with the Android rules:
// from SDK level 26 pulses are effects with an amplitude, below it the legacy calls that
// only take lengths. The SDK level, the default amplitude and whether a vibrator exists
// or controls amplitude are asked once and cached for the process. Errors of the platform
// are not caught. Main thread.
//
// The haptics service itself is looked up at every call, never kept, so a replaced
// platform (tests) is always the one reached.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace Toolkit {

class AndroidVibrationManager {
 public:
  // The first SDK level with vibration effects and amplitudes.
  static constexpr int EFFECTS_SDK_INT = 26;

  // Answers the platform's SDK level, or nothing when it cannot be read.
  using SdkIntReader = std::function<std::optional<int>()>;

  // The SDK level, read once; -1 when reading failed (every pulse then takes the legacy call).
  static int getSDKInt();
  static int GetDefaultAmplitude();

  // One pulse of `ms` at the default amplitude.
  static void CreateOneShot(int64_t ms);
  // One pulse; amplitude [Limit: 1..255, or -1 for the default]. Ignored below level 26.
  static void CreateOneShot(int64_t ms, int amplitude);
  // Alternating off/on timings starting with off; `repeat` is the index to loop from, -1 for once.
  static void CreateWaveform(std::span<const int64_t> timings, int repeat);
  // As above with one amplitude per timing; below level 26 the amplitudes are dropped.
  static void CreateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat);

  static bool HasVibrator();
  // Spelt as the toolkit has always spelt it. False below level 26.
  static bool HasAmplituideControl();
  static void Cancel();
  static bool IsSupport() { return true; }

  // Where the SDK level comes from. By default our platform layer takes effects with
  // amplitudes on every device, so it answers EFFECTS_SDK_INT; an Android bridge reads
  // Build.VERSION.SDK_INT here. Setting a reader forgets every cached answer.
  static void SetSdkIntReader(SdkIntReader reader);
  // Forgets the cached answers (tests; a platform installed anew).
  static void ForgetCachedAnswers();

 private:
  static bool UsesEffects() { return getSDKInt() >= EFFECTS_SDK_INT; }

  static inline SdkIntReader sdkIntReader_;
  static inline std::optional<int> sdkInt_;
  static inline std::optional<int> defaultAmplitude_;
  static inline std::optional<bool> hasVibrator_;
  static inline std::optional<bool> hasAmplitudeControl_;
};

}  // namespace Toolkit
