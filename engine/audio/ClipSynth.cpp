/*
 * Computes samples one by one: a phase in cycles picks the waveform's value, which volume and an
 * attack, sustain and release envelope then scale. SynthesizeClip and SynthesizeInto both end in
 * SynthesizeUpTo, which can stop at a sample and continue later from its cursor. The cursor
 * carries phase, noise state and held noise value, while time comes from the sample index, so a
 * sound made in parts equals one made in a single run. SynthFrames and SynthesizeUpTo must clamp
 * alike, or the buffer's size and the envelope would disagree.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// xorshift32: tiny, and identical on every platform, unlike the standard distributions.
struct NoiseGenerator {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
  }
};

// A zero attack or release fails its test before the division, so neither divides by zero. With
// attack 0.1, sustain 0.2 and release 0.4, t = 0.5 is 0.2 s into the release and gives 0.5.
float Envelope(double t, double attack, double sustain, double release) {
  if (t < attack) return static_cast<float>(t / attack);
  t -= attack;
  if (t < sustain) return 1.0f;
  t -= sustain;
  if (t < release) return static_cast<float>(1.0 - t / release);
  return 0.0f;
}

}  // namespace

// The default 0.01 + 0.1 + 0.1 seconds at 44100 Hz make 9261 samples.
std::size_t SynthFrames(const ClipSynthParams& p) {
  const int rate = std::clamp(p.sampleRate, 8000, 192000);
  const double attack = std::max(0.0f, p.attack);
  const double sustain = std::max(0.0f, p.sustain);
  const double release = std::max(0.0f, p.release);
  return static_cast<std::size_t>(std::lround((attack + sustain + release) * rate));
}

std::vector<int16_t> SynthesizeClip(const ClipSynthParams& p) {
  std::vector<int16_t> out(SynthFrames(p));
  SynthesizeInto(p, out.data());
  return out;
}

void SynthesizeInto(const ClipSynthParams& p, int16_t* out) {
  SynthCursor cursor;
  SynthesizeUpTo(p, cursor, out, SynthFrames(p));
}

void SynthesizeUpTo(const ClipSynthParams& p, SynthCursor& cursor, int16_t* out, std::size_t upTo) {
  const int rate = std::clamp(p.sampleRate, 8000, 192000);
  const double attack = std::max(0.0f, p.attack);
  const double sustain = std::max(0.0f, p.sustain);
  const double release = std::max(0.0f, p.release);
  const float volume = std::clamp(p.volume, 0.0f, 1.0f);
  const float duty = std::clamp(p.dutyCycle, 0.01f, 0.99f);
  const double baseFrequency = std::max(1.0f, p.frequency);
  const std::size_t frames = std::min(upTo, SynthFrames(p));

  NoiseGenerator noise{cursor.noise};
  float held = cursor.held;
  double phase = cursor.phase;  // in cycles, [0, 1)
  if (!cursor.started) {
    // xorshift never leaves state 0, so seed 0 is replaced by a fixed non-zero one.
    noise.state = p.seed == 0 ? 0x9E3779B9u : p.seed;
    held = noise.Next();
    phase = 0.0;
  }
  // Most sounds hold their pitch: then the per-sample sine and power of two are skipped. Both
  // would give exactly the base frequency (0 * sin(x) is 0, exp2(0) is 1), so the samples match.
  const bool vibrato = p.vibratoDepth != 0.0f || !std::isfinite(p.vibratoRate);
  const bool gliding = vibrato || p.frequencySlide != 0.0f;
  // Cycles per sample, at most 0.5, so the phase passes 1 no more than once a sample. 440 Hz at
  // 44100 Hz is a step of about 0.00998.
  const double steadyStep = std::clamp(baseFrequency, 1.0, rate / 2.0) / rate;
  for (std::size_t i = cursor.made; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    double step = steadyStep;
    if (gliding) {
      const double semitones = vibrato ? p.vibratoDepth * std::sin(2.0 * std::numbers::pi * p.vibratoRate * t) : 0.0;
      // The exponent is in octaves: a slide of 1 doubles the frequency after one second, and 12
      // semitones of vibrato count as one octave.
      const double frequency = baseFrequency * std::exp2(p.frequencySlide * t + semitones / 12.0);
      step = std::clamp(frequency, 1.0, rate / 2.0) / rate;
    }

    float s = 0.0f;
    switch (p.waveform) {
      case Waveform::SQUARE: s = phase < duty ? 1.0f : -1.0f; break;
      case Waveform::SAW: s = static_cast<float>(2.0 * phase - 1.0); break;
      case Waveform::SINE: s = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)); break;
      case Waveform::TRIANGLE: s = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
      case Waveform::NOISE: s = held; break;
    }
    phase += step;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      held = noise.Next();  // noise changes value once per cycle, so its pitch follows frequency
    }
    out[i] = ToSample(s * volume * Envelope(t, attack, sustain, release));
  }
  cursor.started = true;
  // When upTo lies behind the cursor the loop does not run, and the max keeps made from moving
  // back.
  cursor.made = std::max(cursor.made, frames);
  cursor.noise = noise.state;
  cursor.held = held;
  cursor.phase = phase;
}
