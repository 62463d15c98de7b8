/*
 * Plays sources through an AudioSystem and reads the mixed result back as sample levels. Most
 * tests use the null device: a source starts when its node is enabled, and the test then either
 * mixes a short buffer by hand or steps the frame loop, which moves the audio along with game
 * time. The last test swaps in a second AudioSystem on SDL, whose own thread does the mixing.
 * Level consumes clip frames, so the number of calls matters where a clip does not loop.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/SceneFixture.h"

namespace {

// A scene with the null audio device in the loop, a listener, and DC clips whose level
// is easy to read back from a mixed buffer.
class AudioFixture : public SceneFixture {
 protected:
  AudioFixture() {
    loop->AddSystem(audio);
    ears = MakeNode("Ears")->AddComponent<AudioListener>();
    // 16384 of 32768 is level 0.5, and 4800 frames at 48000 Hz last 0.1 s.
    dc = AudioClip::FromSamples("dc", 1, 48000, std::vector<int16_t>(4800, 16384));  // 0.1 s at 0.5
  }

  AudioSource* MakeSource(const std::string& name, const AudioClip* clip, bool loop = true) {
    Node* n = MakeNode(name);
    // The node sleeps while the source is set up. Otherwise the source would be enabled before it
    // had a clip, and play-on-enable would have nothing to start.
    n->SetActive(false);
    auto* s = n->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(loop);
    n->SetActive(true);  // plays on enable
    return s;
  }

  // Level of the left and right sides in a freshly mixed buffer.
  std::pair<float, float> Level() {
    // Room for 32 stereo frames, left and right interleaved. Each call moves the playing voices on
    // by 32 frames.
    float buffer[64];
    audio.MixNow(buffer, 32);
    return {buffer[0], buffer[1]};
  }

  // Members die in reverse order, so the clip is gone before the audio system that may still be
  // playing it.
  AudioSystem audio{AudioDeviceKind::NULL_DEVICE, 48000};
  AudioListener* ears = nullptr;
  std::unique_ptr<AudioClip> dc;
};

}  // namespace

TEST_F(AudioFixture, SoundIsHeardOnlyThroughAnEnabledListener) {
  MakeSource("Music", dc.get());
  EXPECT_FLOAT_EQ(Level().first, 0.5f);
  ears->SetEnabled(false);
  EXPECT_FLOAT_EQ(Level().first, 0.0f);
  ears->SetEnabled(true);
  EXPECT_FLOAT_EQ(Level().first, 0.5f);
  ears->node().SetActive(false);
  EXPECT_FLOAT_EQ(Level().first, 0.0f);
  ears->node().SetActive(true);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(Level().first, 0.25f);
  // The listener volume is static and outlives this test, so it is put back to full for the tests
  // that follow.
  AudioListener::SetVolume(1.0f);
}

TEST_F(AudioFixture, MixerParametersInDecibelsScaleTheirGroupAndChildren) {
  AudioMixerGroup master, sfx;
  master.SetIdentity("Master", "audio/Master");
  master.volumeParameter = "MasterVolume";
  sfx.SetIdentity("SFX", "audio/SFX");
  sfx.volumeParameter = "SFXVolume";
  sfx.parent = &master;
  AudioMixer mixer;
  mixer.groups = {&master, &sfx};

  AudioSource* s = MakeSource("Coin", dc.get());
  s->SetOutputAudioMixerGroup(&sfx);
  // About -6.02 dB, a gain of one half. Applied to both the parent and the child group it gives
  // 0.5 x 0.5 x 0.5 = 0.125.
  const float halfDb = 20.0f * std::log10(0.5f);
  struct Case {
    float masterDb, sfxDb, level;
  } cases[] = {{0, 0, 0.5f}, {0, halfDb, 0.25f}, {halfDb, halfDb, 0.125f}, {0, -100, 0}, {-100, 0, 0}, {0, -80, 0},
               {0, 3.0103f, 0.7071f}};
  // A gain of +3.0103 dB is about 1.4142, which lifts 0.5 to 0.7071. At -80 dB the plain gain
  // would be 0.0001, so the level is within the tolerance of zero either way.
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.masterDb));
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", c.sfxDb));
    EXPECT_NEAR(Level().first, c.level, 1e-4f) << c.masterDb << " dB / " << c.sfxDb << " dB";
  }

  // Switching effects off and on again returns the parameter to exactly 0 dB.
  mixer.SetFloat("MasterVolume", 0);
  mixer.SetFloat("SFXVolume", -100);
  mixer.SetFloat("SFXVolume", 0);
  float db = 1;
  ASSERT_TRUE(mixer.GetFloat("SFXVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_FLOAT_EQ(Level().first, 0.5f);
  EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0));
  EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", db));
}

TEST_F(AudioFixture, PanAndPitchReachAPlayingSource) {
  AudioSource* s = MakeSource("Voice", dc.get(), false);
  s->SetPanStereo(-1.0f);
  EXPECT_EQ(Level(), std::make_pair(0.5f, 0.0f));
  s->SetPanStereo(1.0f);
  EXPECT_EQ(Level(), std::make_pair(0.0f, 0.5f));
  s->SetMute(true);
  EXPECT_EQ(Level(), std::make_pair(0.0f, 0.0f));
  s->SetMute(false);

  // 4800 frames of clip; 64 already mixed above. At pitch 2 the rest lasts half as long.
  s->Play();
  // Play restarts the clip from its first frame, so 4800 clip frames at pitch 2 fill 2400 output
  // frames. Frame 2399 is the last audible one and 2400 is silent. The + 1 below picks the right
  // side, since the pan is still 1.
  s->SetPitch(2.0f);
  std::vector<float> buffer(2 * 4800);
  audio.MixNow(buffer.data(), 4800);
  EXPECT_NE(buffer[2 * 2399 + 1], 0.0f);
  EXPECT_EQ(buffer[2 * 2400 + 1], 0.0f);
}

TEST_F(AudioFixture, ASoundStopsPlayingWhenItsClipEndsOnTheFrameClock) {
  AudioSource* s = MakeSource("Pop", dc.get(), false);
  EXPECT_TRUE(s->IsPlaying());
  Step(5);  // 5/60 s of the 0.1 s clip
  EXPECT_TRUE(s->IsPlaying());
  // Seven steps make 7/60 s, about 0.117 s, which is past the end of the clip.
  Step(2);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_GT(static_cast<NullAudioDevice&>(audio.Device()).FramesRendered(), 4800);
}

TEST_F(AudioFixture, OneShotsPlayOverTheMainSoundAndStopWithTheSource) {
  AudioSource* s = MakeSource("Gun", dc.get(), true);
  auto shot = AudioClip::FromSamples("shot", 1, 48000, std::vector<int16_t>(4800, 2048));
  s->PlayOneShot(shot.get(), 2.0f);
  EXPECT_FLOAT_EQ(Level().first, 0.625f);  // 0.5 + 0.0625 x 2
  EXPECT_EQ(audio.ActiveVoices(), 2);
  // The old main voice is replaced and the one-shot keeps its own, so the count stays at two.
  s->Play();  // restarts the main sound only
  EXPECT_EQ(audio.ActiveVoices(), 2);
  s->node().SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(AudioFixture, PlayingADisabledSourceIsRefusedWithAWarning) {
  AudioSource* s = MakeSource("Off", dc.get());
  // MakeSource has already started the sound; disabling stops it, so IsPlaying below can be true
  // only if Play was let through.
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(log.Contains("[warning] AudioSource on " + s->node().Path() + " cannot play while disabled"));
}

TEST_F(AudioFixture, DestroyingAClipOrASourceSilencesIt) {
  auto temporary = AudioClip::FromSamples("tmp", 1, 48000, std::vector<int16_t>(48000, 16384));
  AudioSource* s = MakeSource("Tmp", temporary.get());
  EXPECT_TRUE(s->IsPlaying());
  // The source still refers to the clip and is set to loop, so nothing but the clip's destruction
  // can end the sound.
  temporary.reset();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FLOAT_EQ(Level().first, 0.0f);

  AudioSource* other = MakeSource("Other", dc.get());
  scene->Destroy(other->node());
  // Destroy waits for the end of the frame, so a step has to run before the voice is gone.
  Step();
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(AudioFixture, SdlDevicePullsFromTheMixerOnItsOwnThread) {
  // Must come before the AudioSystem is made, because SDL picks its driver when audio is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card on test machines
  AudioSystem sdl(AudioDeviceKind::SDL, 48000);
  ASSERT_EQ(sdl.Device().Name(), "sdl") << "the dummy driver should open";
  // The newest system is the current one, so the source made below plays through SDL and not
  // through the fixture's null device.
  ASSERT_EQ(AudioSystem::Current(), &sdl);
  AudioSource* s = MakeSource("Real", dc.get(), false);
  EXPECT_TRUE(s->IsPlaying());
  // The device's thread plays the 0.1 s clip in real time; a generous bound, not a speed check.
  for (int i = 0; i < 500 && s->IsPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(s->IsPlaying());
}
