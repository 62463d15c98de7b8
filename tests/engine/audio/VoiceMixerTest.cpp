/*
 * Starts voices directly on a VoiceMixer and inspects the floats it renders, with no device or
 * scene involved. Start takes a clip, settings and an owner number and returns a handle; Render
 * advances the voices and fills an interleaved stereo buffer. Handles, owners and groups are then
 * used to stop or scale voices. Clips must outlive the rendering, so the tests hold them in
 * locals.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

constexpr int RATE = 48000;

// A clip with one repeated value, so that any change in the output comes from the mixer. The
// default 16384 reads back as 0.5.
std::unique_ptr<AudioClip> Constant(int frames, int16_t value = 16384, int rate = RATE) {
  return AudioClip::FromSamples("dc", 1, rate, std::vector<int16_t>(static_cast<std::size_t>(frames), value));
}

// Sample i holds i * 10, so an output value tells which clip frame was read. Up to 3277 frames fit
// in 16 bits.
std::unique_ptr<AudioClip> Ramp(int frames) {
  std::vector<int16_t> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<int16_t>(i * 10);
  return AudioClip::FromSamples("ramp", 1, RATE, std::move(s));
}

std::vector<float> Render(VoiceMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(2 * frames));
  m.Render(out.data(), frames);
  return out;
}

// Frames rendered before the voice fell silent.
int AudibleFrames(VoiceMixer& m, int maxFrames) {
  // Renders in one go and so moves the mixer on by maxFrames. A result equal to maxFrames means
  // the voice had not ended within the buffer.
  auto out = Render(m, maxFrames);
  int last = 0;
  for (int i = 0; i < maxFrames; ++i) {
    if (out[static_cast<std::size_t>(2 * i)] != 0.0f) last = i + 1;
  }
  return last;
}

}  // namespace

TEST(VoiceMixer, PanBalancesAMonoClipBetweenTheSides) {
  // The side the pan leans to stays at full level and the other fades: pan 0.5 leaves the right at
  // 0.5 and halves the left to 0.25.
  struct Case {
    float pan, left, right;
  } cases[] = {{0.0f, 0.5f, 0.5f}, {-1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.5f}, {-0.5f, 0.5f, 0.25f}};
  auto clip = Constant(256);
  for (const Case& c : cases) {
    VoiceMixer m(RATE);
    VoiceSettings s;
    s.pan = c.pan;
    ASSERT_TRUE(m.Start(*clip, s, 1).Valid());
    auto out = Render(m, 16);
    // Indices 20 and 21 are the left and right sides of frame 10.
    EXPECT_FLOAT_EQ(out[20], c.left) << "pan " << c.pan;
    EXPECT_FLOAT_EQ(out[21], c.right) << "pan " << c.pan;
  }
}

TEST(VoiceMixer, PitchChangesSpeedAndLength) {
  auto ramp = Ramp(1000);
  {
    VoiceMixer m(RATE);
    VoiceSettings s;
    s.pitch = 2.0f;
    m.Start(*ramp, s, 1);
    auto out = Render(m, 8);
    // At twice the speed output frame k reads clip frame 2k.
    for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(2 * k)], (2 * k * 10) / 32768.0f);
  }
  struct Case {
    float pitch;
    int frames;
  } cases[] = {{1.0f, 1000}, {2.0f, 500}, {0.5f, 2000}};
  for (const Case& c : cases) {
    VoiceMixer m(RATE);
    auto dc = Constant(1000);
    VoiceSettings s;
    s.pitch = c.pitch;
    VoiceHandle h = m.Start(*dc, s, 1);
    EXPECT_EQ(AudibleFrames(m, 5000), c.frames) << "pitch " << c.pitch;
    // A voice that reaches the end of its clip frees itself, and its handle goes inactive without
    // a Stop.
    EXPECT_FALSE(m.IsActive(h));
  }
}

TEST(VoiceMixer, ResamplesClipsRecordedAtAnotherRate) {
  VoiceMixer m(RATE);
  auto half = Constant(1000, 16384, RATE / 2);
  m.Start(*half, {}, 1);
  // 1000 frames at half the output rate last as long as 2000 output frames.
  EXPECT_EQ(AudibleFrames(m, 5000), 2000);
}

TEST(VoiceMixer, LoopingVoicePlaysUntilStopped) {
  VoiceMixer m(RATE);
  auto dc = Constant(100);
  VoiceSettings s;
  s.loop = true;
  VoiceHandle h = m.Start(*dc, s, 7);
  // Ten passes over the 100-frame clip without a silent last frame.
  EXPECT_EQ(AudibleFrames(m, 1000), 1000);
  EXPECT_TRUE(m.OwnerActive(7));
  m.StopOwner(7);
  EXPECT_FALSE(m.IsActive(h));
  EXPECT_EQ(AudibleFrames(m, 100), 0);
}

TEST(VoiceMixer, VoicesSumAndTheLimiterKeepsThemBelowFullScale) {
  VoiceMixer m(RATE);
  auto dc = Constant(100, 16384);
  m.Start(*dc, {}, 1);
  m.Start(*dc, {}, 2);
  m.Start(*dc, {}, 3);
  auto out = Render(m, 4);
  EXPECT_GT(out[0], VoiceMixer::LIMIT_KNEE);  // 1.5, bent
  EXPECT_LT(out[0], 1.0f);
  // Below the knee nothing changes; the curve rises smoothly and never reaches 1.
  EXPECT_EQ(VoiceMixer::Limit(0.5f), 0.5f);
  EXPECT_EQ(VoiceMixer::Limit(-0.8f), -0.8f);
  // Just past the knee the output is still close to the input, so the curve has no jump there.
  EXPECT_NEAR(VoiceMixer::Limit(0.81f), 0.81f, 1e-3f);
  EXPECT_LT(VoiceMixer::Limit(1.2f), VoiceMixer::Limit(2.0f));
  EXPECT_LT(VoiceMixer::Limit(100.0f), 1.0f);
  EXPECT_EQ(VoiceMixer::Limit(-3.0f), -VoiceMixer::Limit(3.0f));
}

TEST(VoiceMixer, GroupAndMasterGainsScaleTheVoice) {
  VoiceMixer m(RATE);
  auto dc = Constant(100, 16384);
  VoiceSettings s;
  s.group = 3;
  s.volume = 0.5f;
  m.Start(*dc, s, 1);
  // Both gains are set after the voice started and still reach it: 0.5 x 0.5 x 0.5 x 0.5 = 0.0625.
  m.SetGroupGain(3, 0.5f);
  m.SetMasterGain(0.5f);
  EXPECT_FLOAT_EQ(Render(m, 2)[0], 0.0625f);
}

TEST(VoiceMixer, FullPoolRefusesANewVoiceAndAStaleHandleIsInactive) {
  VoiceMixer m(RATE);
  auto dc = Constant(100);
  VoiceHandle first = m.Start(*dc, {}, 1);
  // Counts from 1 because the first voice already holds a slot.
  for (int i = 1; i < VoiceMixer::MAX_VOICES; ++i) ASSERT_TRUE(m.Start(*dc, {}, 1).Valid());
  EXPECT_FALSE(m.Start(*dc, {}, 1).Valid());
  // Frees one slot, which the next Start must take because the others are in use.
  m.Stop(first);
  VoiceHandle reused = m.Start(*dc, {}, 2);
  ASSERT_TRUE(reused.Valid());
  EXPECT_EQ(reused.slot, first.slot);
  EXPECT_FALSE(m.IsActive(first));  // same slot, older generation
  EXPECT_TRUE(m.IsActive(reused));
}
