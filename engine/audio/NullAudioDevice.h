#pragma once
// A device without a sound card: it mixes at the pace of the frame clock and throws the
// sound away, so playback positions and "is playing" behave as on a real device.
#include <array>
#include <cstdint>

#include "engine/audio/AudioDevice.h"

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(int sampleRate = 48000) : sampleRate_(sampleRate) {}
  bool Start(VoiceMixer& mixer, std::string& error) override;
  void Advance(float seconds) override;
  std::string_view Name() const override { return "null"; }

  int64_t FramesRendered() const { return framesRendered_; }
  // Largest absolute sample value of the last Advance; tests use it to hear silence.
  float LastPeak() const { return lastPeak_; }

 private:
  static constexpr int CHUNK_FRAMES = 512;
  VoiceMixer* mixer_ = nullptr;
  int sampleRate_;
  double pendingFrames_ = 0.0;
  int64_t framesRendered_ = 0;
  float lastPeak_ = 0.0f;
  std::array<float, 2 * CHUNK_FRAMES> scratch_{};
};
