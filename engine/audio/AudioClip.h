#pragma once
// A sound: 16-bit PCM samples, mono or stereo, at the clip's own sample rate (the mixer
// resamples). Designer data describes a clip in one of three ways:
//   { "$type": "AudioClip", "synth": { "waveform": "Square", "frequency": 660, "sustain": 0.05 } }
//   { "$type": "AudioClip", "sequence": { "bpm": 100, "tracks": [...] } }   (music, ClipSequence.h)
//   { "$type": "AudioClip", "file": "audio/wav/Cheer.wav" }   (16-bit PCM, under the assets folder)
// A file that is missing or unreadable is a warning naming it, and the clip is silent.
// Code may also build clips from WAV files or raw samples.
// A clip must outlive the sounds playing it; destroying one stops them.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipSequence.h"
#include "engine/audio/ClipSynth.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class AudioClip final : public Asset {
 public:
  AudioClip() = default;
  ~AudioClip() override;

  // `samples` are interleaved; channels [Limit: 1 or 2], sampleRate [Limit: > 0].
  static std::unique_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                std::vector<int16_t> samples);
  static std::unique_ptr<AudioClip> Synthesize(std::string name, const ClipSynthParams& params);
  // Null with the reason in `error` when the file cannot be read or is not 16-bit PCM.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);

  int Channels() const { return channels_; }
  int Frequency() const { return sampleRate_; }
  std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& Samples() const { return samples_; }

  void Validate(LoadContext& ctx) override;
  void OnLoaded() override;

  static void Reflect(Reflector<AudioClip>& r) {
    r.Field("synth", &AudioClip::synth).Field("sequence", &AudioClip::sequence).Field("file", &AudioClip::file);
  }

  // Designer data; the samples are made at load from the file, else the sequence, else the synth.
  ClipSynthParams synth;
  ClipSequence sequence;
  std::string file;

 private:
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::vector<int16_t> samples_;
  std::string filePath_;  // `file` under the assets folder, found by Validate
};
