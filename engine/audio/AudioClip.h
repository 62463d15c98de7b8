#pragma once
// A sound: 16-bit PCM samples, mono or stereo, at the clip's own sample rate (the mixer
// resamples). Designer data describes a clip in one of three ways:
//   { "$type": "AudioClip", "synth": { "waveform": "Square", "frequency": 660, "sustain": 0.05 } }
//   { "$type": "AudioClip", "sequence": { "bpm": 100, "tracks": [...] } }   (music, ClipSequence.h)
//   { "$type": "AudioClip", "file": "audio/wav/Cheer.wav" }   (16-bit PCM, under the assets folder)
// A file that is missing or unreadable is a warning naming it, and the clip is silent.
// Code may also build clips from WAV files or raw samples.
// A synthesised clip is made when it is first played, and music as far as it has played, so
// loading costs nothing; the samples are the same as if all were made at once.
// A clip must outlive the sounds playing it; destroying one stops them.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/ClipSequence.h"
#include "engine/audio/ClipSynth.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class SequenceRenderer;

class AudioClip final : public Asset {
 public:
  AudioClip();
  ~AudioClip() override;

  // `samples` are interleaved; channels [Limit: 1 or 2], sampleRate [Limit: > 0].
  static std::unique_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                std::vector<int16_t> samples);
  static std::unique_ptr<AudioClip> Synthesize(std::string name, const ClipSynthParams& params);
  // Null with the reason in `error` when the file cannot be read or is not 16-bit PCM.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);

  int Channels() const { return channels_; }
  int Frequency() const { return sampleRate_; }
  std::size_t Frames() const { return frames_; }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  // Every sample, made now if they are not yet.
  const std::vector<int16_t>& Samples() const;
  // The interleaved samples, of which at least the first `frames` frames are made (all of
  // them when `frames` is past the end); made frames stay where they are for the clip's life.
  // The mixer asks before each block it reads. Safe from the audio thread.
  const int16_t* SamplesFor(std::size_t frames) const;

  void Validate(LoadContext& ctx) override;
  void OnLoaded() override;

  static void Reflect(Reflector<AudioClip>& r) {
    r.Field("synth", &AudioClip::synth).Field("sequence", &AudioClip::sequence).Field("file", &AudioClip::file);
  }

  // Designer data; the samples come from the file (read at load), else the sequence, else the synth.
  ClipSynthParams synth;
  ClipSequence sequence;
  std::string file;

 private:
  void SetSamples(std::vector<int16_t> samples);
  void Make(std::size_t frames) const;

  int channels_ = 1;
  int sampleRate_ = 44100;
  std::size_t frames_ = 0;
  std::string filePath_;  // `file` under the assets folder, found by Validate

  // Made on demand, under `making_`; `made_` frames are ready to read without the lock.
  enum class Source : uint8_t { READY, SYNTH, SEQUENCE };
  mutable std::mutex making_;
  mutable std::atomic<std::size_t> made_{0};
  mutable Source source_ = Source::READY;
  mutable std::vector<int16_t> samples_;
  mutable std::unique_ptr<SequenceRenderer> music_;
};
