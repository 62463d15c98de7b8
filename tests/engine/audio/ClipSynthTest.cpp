/*
 * Checks the synthesizer that turns a set of parameters into 16-bit samples. It is a plain
 * function of its parameters, seed included, so results can be compared sample by sample. The
 * tests cover repeatability, length, level, pitch and the clamping of bad input.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

TEST(ClipSynth, SameParametersGiveTheSameSamples) {
  for (Waveform w : {Waveform::SQUARE, Waveform::SAW, Waveform::SINE, Waveform::TRIANGLE, Waveform::NOISE}) {
    ClipSynthParams p;
    p.waveform = w;
    p.frequencySlide = -1.5f;
    p.vibratoDepth = 0.5f;
    p.vibratoRate = 6.0f;
    p.seed = 42;
    auto a = SynthesizeClip(p);
    auto b = SynthesizeClip(p);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    p.frequency *= 1.5f;
    EXPECT_NE(SynthesizeClip(p), a) << "frequency must matter";
  }
  ClipSynthParams noise;
  noise.waveform = Waveform::NOISE;
  noise.seed = 1;
  auto one = SynthesizeClip(noise);
  noise.seed = 2;
  EXPECT_NE(SynthesizeClip(noise), one) << "the seed must matter";
}

TEST(ClipSynth, LengthFollowsTheEnvelopeAndLevelStaysWithinVolume) {
  ClipSynthParams p;
  p.attack = 0.01f;
  p.sustain = 0.1f;
  p.release = 0.09f;
  p.sampleRate = 10000;
  p.volume = 0.25f;
  auto s = SynthesizeClip(p);
  // 0.01 + 0.1 + 0.09 = 0.2 s, times 10000 Hz.
  EXPECT_EQ(s.size(), 2000u);
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // A quarter of full scale: 0.25 x 32768 is 8192, and 0.25 x 32767 rounds to the same.
  EXPECT_EQ(peak, 8192);  // the square wave reaches full volume during sustain
  EXPECT_EQ(s.front(), 0);  // the attack starts from silence
}

TEST(ClipSynth, SineHasTheAskedFrequency) {
  ClipSynthParams p;
  p.waveform = Waveform::SINE;
  p.frequency = 440.0f;
  p.attack = 0.0f;
  p.sustain = 1.0f;
  p.release = 0.0f;
  p.sampleRate = 44100;
  auto s = SynthesizeClip(p);
  int crossings = 0;
  // A sine changes sign twice a cycle, so 440 cycles in one second give 880 changes. The tolerance
  // covers the two ends.
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 880, 2);
}

TEST(ClipSynth, OutOfRangeParametersAreClamped) {
  ClipSynthParams p;
  p.volume = 5.0f;
  // A negative attack counts as zero, so the length comes from the default sustain and release
  // alone.
  p.attack = -1.0f;
  p.sampleRate = 1;
  p.frequency = -20.0f;
  auto s = SynthesizeClip(p);
  EXPECT_EQ(s.size(), 1600u);  // 0.2 s at the 8000 Hz floor
  for (int16_t v : s) EXPECT_LE(std::abs(static_cast<int>(v)), 32767);
}
