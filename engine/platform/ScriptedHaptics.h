/*
 * Turns haptic requests into text lines in calls_, in the order they arrive, and answers the
 * capability questions from two public flags.
 */
#pragma once
// Haptics that records each request as a line, for tests:
// "vibrate 25 64", "vibrate 300 -1", "waveform 4 -1", "cancel".
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"

class ScriptedHaptics final : public Haptics {
 public:
  // The flags only steer the answers: requests are recorded even when these are false.
  bool hasVibrator = true;
  bool hasAmplitudeControl = true;

  bool HasVibrator() override { return hasVibrator; }
  bool HasAmplitudeControl() override { return hasAmplitudeControl; }
  void Vibrate(int64_t ms, int amplitude = DEFAULT_AMPLITUDE) override {
    calls_.push_back("vibrate " + std::to_string(ms) + " " + std::to_string(amplitude));
  }
  // Records the number of timings, not their values, and leaves the amplitudes out: four timings
  // with repeat -1 give "waveform 4 -1".
  void VibrateWaveform(std::span<const int64_t> timings, std::span<const int> /*amplitudes*/, int repeat) override {
    calls_.push_back("waveform " + std::to_string(timings.size()) + " " + std::to_string(repeat));
  }
  void Cancel() override { calls_.push_back("cancel"); }

  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};
