#pragma once
// Procedural sound effects: a small parameter record turns into a 16-bit mono clip, so
// the game ships its effects as numbers instead of recordings. The same record always
// gives the same samples (noise comes from a generator seeded by `seed`).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/data/Reflector.h"

enum class Waveform : uint8_t { SQUARE, SAW, SINE, TRIANGLE, NOISE };

template <>
struct EnumTraits<Waveform> {
  static constexpr std::array<std::pair<Waveform, std::string_view>, 5> entries{{
      {Waveform::SQUARE, "Square"},
      {Waveform::SAW, "Saw"},
      {Waveform::SINE, "Sine"},
      {Waveform::TRIANGLE, "Triangle"},
      {Waveform::NOISE, "Noise"},
  }};
};

struct ClipSynthParams {
  Waveform waveform = Waveform::SQUARE;
  float frequency = 440.0f;       // [Limit: > 0] Hz at the start
  float frequencySlide = 0.0f;    // octaves per second; negative falls
  float dutyCycle = 0.5f;         // [Limit: 0..1] square wave only
  float vibratoDepth = 0.0f;      // semitones
  float vibratoRate = 0.0f;       // Hz
  float attack = 0.01f;           // [Limit: >= 0] seconds, linear rise
  float sustain = 0.1f;           // [Limit: >= 0] seconds at full level
  float release = 0.1f;           // [Limit: >= 0] seconds, linear fall
  float volume = 0.5f;            // [Limit: 0..1]
  uint32_t seed = 1;              // noise generator seed
  int sampleRate = 44100;         // [Limit: 8000..192000]

  static void Reflect(Reflector<ClipSynthParams>& r) {
    r.Field("waveform", &ClipSynthParams::waveform)
        .Field("frequency", &ClipSynthParams::frequency)
        .Field("frequencySlide", &ClipSynthParams::frequencySlide)
        .Field("dutyCycle", &ClipSynthParams::dutyCycle)
        .Field("vibratoDepth", &ClipSynthParams::vibratoDepth)
        .Field("vibratoRate", &ClipSynthParams::vibratoRate)
        .Field("attack", &ClipSynthParams::attack)
        .Field("sustain", &ClipSynthParams::sustain)
        .Field("release", &ClipSynthParams::release)
        .Field("volume", &ClipSynthParams::volume)
        .Field("seed", &ClipSynthParams::seed)
        .Field("sampleRate", &ClipSynthParams::sampleRate);
  }
};

// Mono samples at params.sampleRate; out-of-range values are clamped to their limits.
std::vector<int16_t> SynthesizeClip(const ClipSynthParams& params);
// How many samples SynthesizeClip gives, without making them.
std::size_t SynthFrames(const ClipSynthParams& params);
// The same samples into `out`, which holds SynthFrames(params); allocates nothing.
void SynthesizeInto(const ClipSynthParams& params, int16_t* out);

// Where a synthesis has got to, so that a sound is made a part at a time when only its
// start is needed yet; the samples are SynthesizeInto's, one for one.
struct SynthCursor {
  std::size_t made = 0;  // samples written so far, from the start
  bool started = false;
  uint32_t noise = 0;
  float held = 0.0f;
  double phase = 0.0;
};
// Continues into `out` (which holds SynthFrames(params)) up to sample `upTo`, at most all.
void SynthesizeUpTo(const ClipSynthParams& params, SynthCursor& cursor, int16_t* out, std::size_t upTo);

// A level in -1..1 (clamped) as a 16-bit sample, rounded half away from zero; NaN is silence.
// The same as std::lround on the scaled level, without the library call per sample.
inline int16_t ToSample(float level) {
  if (!(level == level)) return 0;
  const float x = std::clamp(level, -1.0f, 1.0f) * 32767.0f;
  int r = static_cast<int>(x);
  const float fraction = x - static_cast<float>(r);  // exact: |x| is far below 2^23
  if (fraction >= 0.5f) ++r;
  if (fraction <= -0.5f) --r;
  return static_cast<int16_t>(r);
}
