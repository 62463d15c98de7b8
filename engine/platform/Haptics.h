#pragma once
// The device's vibrator. Lengths in milliseconds; amplitudes on the 1..255 scale, or
// DEFAULT_AMPLITUDE for the device's own. Main thread.
#include <cstdint>
#include <span>

class Haptics {
 public:
  static constexpr int DEFAULT_AMPLITUDE = -1;

  virtual ~Haptics() = default;
  virtual bool HasVibrator() = 0;
  virtual bool HasAmplitudeControl() = 0;
  // One pulse. ms [Limit: >= 0], amplitude [Limit: 1..255 or DEFAULT_AMPLITUDE]
  virtual void Vibrate(int64_t ms, int amplitude = DEFAULT_AMPLITUDE) = 0;
  // Alternating off/on segments starting with off, as on phones; `amplitudes`, when not
  // empty, gives each segment's strength. `repeat` is the index to loop from, -1 for once.
  virtual void VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) = 0;
  virtual void Cancel() = 0;
};
