#pragma once
// Writes mixed stereo float frames to a 16-bit PCM WAV file as they come, so a recording
// of any length needs no memory beyond a small buffer. The header's sizes are filled in
// by Close (or the destructor). Called from wherever the mixer runs, under its lock.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/audio/VoiceMixer.h"

class WavRecorder final : public MixTap {
 public:
  WavRecorder() = default;
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // False, with the reason naming the file, when it cannot be created.
  bool Open(const std::string& path, int sampleRate, std::string& error);
  // Finishes the file; false when a write failed at any point.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

  void OnMixed(const float* frames, int count) override;
  int64_t FramesWritten() const { return frames_; }
  // Largest absolute sample written, 0..1.
  float Peak() const { return peak_; }

 private:
  static constexpr int BUFFER_FRAMES = 1024;
  std::FILE* file_ = nullptr;
  int sampleRate_ = 48000;
  int64_t frames_ = 0;
  float peak_ = 0.0f;
  bool failed_ = false;
  std::array<int16_t, 2 * BUFFER_FRAMES> buffer_{};
};
