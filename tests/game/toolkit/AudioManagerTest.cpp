/*
 * Tests the toolkit's sound layer: the manager's volume switches and music cross-fades, and
 * one-shot effects whose objects are parked and reused. The fixture adds a real AudioSystem to the
 * scene loop, so Step moves fades and playback forward together. Music tests read the volume and
 * playing state of sources, while effect tests follow a sound's node from its parent to the pool
 * and back. The later tests cover what happens to sounds when their scene ends or a pooled effect
 * is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "game/toolkit/AudioManager.h"
#include "game/toolkit/FX.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "game/toolkit/SFX.h"
#include "game/toolkit/SFXPool.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

class AudioManagerTest : public SceneFixture {
 protected:
  AudioManagerTest() {
    RegisterAudioTypes();
    RegisterToolkitTypes();
    loop->AddSystem(audio);
    // The manager finds a group by this name, so it has to match the parameter names given to the
    // manager below.
    sfxGroup.volumeParameter = "SFXVolume";
    musicGroup.volumeParameter = "MusicVolume";
    mixer.groups = {&sfxGroup, &musicGroup};
    Node* n = MakeNode("Audio");
    ears = n->AddComponent<AudioListener>();
    manager = n->AddComponent<AudioManager>();
    manager->mixer = &mixer;
    manager->listener = ears;
    manager->sfxVolumeParamName = "SFXVolume";
    manager->musicVolumeParamName = "MusicVolume";
    beep = AudioClip::FromSamples("beep", 1, 48000, std::vector<int16_t>(48000, 8000));  // 1 s
  }
  AudioSource* MakeMusic(const char* name) {
    auto* s = MakeNode(name)->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    // The clip lasts one second; looping keeps a source from ending by itself, so a stopped source
    // means the manager stopped it.
    s->SetLoop(true);
    s->SetClip(beep.get());
    return s;
  }

  AudioSystem audio{AudioDeviceKind::NULL_DEVICE, 48000};
  AudioMixerGroup sfxGroup, musicGroup;
  AudioMixer mixer;
  AudioListener* ears = nullptr;
  AudioManager* manager = nullptr;
  std::unique_ptr<AudioClip> beep;
};

TEST_F(AudioManagerTest, EffectsOffThenOnReturnsToZeroDecibels) {
  // Starts from a level other than zero to show that it is not remembered: off sets -100 dB, and
  // on sets 0 dB instead of going back to -6.
  sfxGroup.SetVolumeDb(-6.0f);
  manager->SetSFXEnabled(false);
  EXPECT_EQ(sfxGroup.CurrentVolumeDb(), -100.0f);
  manager->SetSFXEnabled(true);
  EXPECT_EQ(sfxGroup.CurrentVolumeDb(), 0.0f);
  EXPECT_EQ(musicGroup.CurrentVolumeDb(), 0.0f);

  // Only the second flag is on. Effects stay at 0 dB, while the listener is disabled and music
  // drops to -100 dB.
  manager->Setup(false, true, false);
  EXPECT_FALSE(ears->Enabled());
  EXPECT_EQ(musicGroup.CurrentVolumeDb(), -100.0f);
  EXPECT_EQ(sfxGroup.CurrentVolumeDb(), 0.0f);
}

// Both volumes are linear in the elapsed time t: the old music gets 1 - t / 0.4 and the new one t
// / 0.4. At t = 0.1 that is 0.75 and 0.25. Once t reaches 0.4 the fade stops the old source
// without writing volumes again, so the new music stays at 0.3 / 0.4 = 0.75.
TEST_F(AudioManagerTest, CrossFadeMovesTheVolumesFrameByFrameThenStopsTheOldMusic) {
  AudioSource* menu = MakeMusic("Menu");
  AudioSource* play = MakeMusic("Play");
  manager->PlayMusic(menu);
  EXPECT_TRUE(menu->IsPlaying());
  const float dt = 0.1f;
  manager->CrossFadeMusic(play, 0.4f);
  EXPECT_EQ(manager->CurrentMusicSource(), play);
  EXPECT_TRUE(play->IsPlaying());
  // The first step runs at once (t = 0); each frame then adds its length.
  const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f};
  for (float t : expected) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(menu->Volume(), 1.0f - t / 0.4f, 1e-4f);
    EXPECT_NEAR(play->Volume(), t / 0.4f, 1e-4f);
    EXPECT_TRUE(menu->IsPlaying());
    // Stepping after the checks lets the first pass see the values CrossFadeMusic set by itself,
    // before any frame has run.
    Step(1, dt);
  }
  EXPECT_FALSE(menu->IsPlaying());
  EXPECT_FALSE(manager->IsCrossFading());
  EXPECT_NEAR(play->Volume(), 0.75f, 1e-4f);  // the last value the fade set

  // Music started meanwhile stops a running fade and plays at full volume.
  manager->CrossFadeMusic(menu, 1.0f);
  // Two frames of 0.1 s leave the one-second fade well short of its end, so PlayMusic really
  // interrupts it.
  Step(2, dt);
  manager->PlayMusic(play);
  EXPECT_FALSE(manager->IsCrossFading());
  EXPECT_FALSE(menu->IsPlaying());
  EXPECT_EQ(play->Volume(), 1.0f);
  manager->StopCurrentMusic();
  EXPECT_FALSE(play->IsPlaying());
  EXPECT_EQ(manager->CurrentMusicSource(), nullptr);
}

TEST_F(AudioManagerTest, ZeroLengthFadeSwitchesAtOnceKeepingTheNewVolume) {
  AudioSource* menu = MakeMusic("Menu");
  AudioSource* play = MakeMusic("Play");
  manager->PlayMusic(menu);
  // An unusual level makes any write visible: with zero length there is no fade step, and the new
  // source keeps its own 0.3.
  play->SetVolume(0.3f);
  manager->CrossFadeMusic(play, 0.0f);
  EXPECT_FALSE(menu->IsPlaying());
  EXPECT_TRUE(play->IsPlaying());
  EXPECT_EQ(play->Volume(), 0.3f);
}

TEST_F(AudioManagerTest, AnUnknownParameterNameIsAValidationErrorWithFileAndPath) {
  AssetDatabase db;
  // All three texts are loaded in one call because they refer to each other: template to mixer,
  // mixer to group. "MasterVolume" belongs to a group and passes, so "Musik" must be the only
  // error.
  const bool ok = db.LoadTexts({
      {"audio/Master", R"({ "$type": "AudioMixerGroup", "volumeParameter": "MasterVolume" })"},
      {"audio/Mixer", R"({ "$type": "AudioMixer", "groups": ["audio/Master"] })"},
      {"templates/Audio", R"({ "$type": "Template", "root": { "components": [
          { "$type": "AudioManager", "mixer": "audio/Mixer", "sfxVolumeParamName": "MasterVolume",
            "musicVolumeParamName": "Musik" } ] } })"},
  });
  EXPECT_FALSE(ok);
  ASSERT_EQ(db.Errors().size(), 1u) << db.Errors()[0] << "\n" << db.Errors()[1];
  EXPECT_NE(db.Errors()[0].find("templates/Audio"), std::string::npos) << db.Errors()[0];
  EXPECT_NE(db.Errors()[0].find("musicVolumeParamName"), std::string::npos) << db.Errors()[0];
  EXPECT_NE(db.Errors()[0].find("\"Musik\""), std::string::npos) << db.Errors()[0];
}

TEST_F(AudioManagerTest, AnSfxWithNeitherClipNorTemplatePlaysNothing) {
  SFX none;
  EXPECT_EQ(none.Play(MakeNode("Here")), nullptr);
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(AudioManagerTest, AnSfxPlaysOnceUnderItsParentThenIsParked) {
  auto shortClip = AudioClip::FromSamples("tick", 1, 48000, std::vector<int16_t>(2400, 8000));  // 50 ms
  SFX tick{{}, shortClip.get(), &sfxGroup};
  Node* parent = MakeNode("Parent");
  parent->transform.SetPosition({3, 0, 0});
  SFXInstance* played = tick.Play(parent);
  ASSERT_NE(played, nullptr);
  // A Ref rather than a plain pointer, so the test can ask later whether the node is still alive
  // instead of reading a dead one.
  Ref<Node> sound = &played->node();
  EXPECT_EQ(sound->Name(), "SFX_tick");
  EXPECT_EQ(sound->Parent(), parent);
  EXPECT_EQ(played->Source()->OutputAudioMixerGroup(), &sfxGroup);
  EXPECT_TRUE(played->Source()->IsPlaying());
  Step(2);
  EXPECT_EQ(sound->Parent(), parent);
  Step(3);  // past 50 ms: off the parent, silent, waiting for the next sound
  // Parking differs from destroying: the node still exists, but it is inactive and under another
  // parent.
  ASSERT_TRUE(sound);
  EXPECT_FALSE(sound->ActiveInHierarchy());
  EXPECT_NE(sound->Parent(), parent);
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(AudioManagerTest, AParkedSoundIsReusedAndSoundsLikeANewOne) {
  auto shortClip = AudioClip::FromSamples("tick", 1, 48000, std::vector<int16_t>(2400, 8000));  // 50 ms
  SFX tick{{}, shortClip.get(), &sfxGroup};
  SFX plain{{}, shortClip.get(), nullptr};
  SFX other{{}, beep.get(), nullptr};
  Node* first = MakeNode("First");
  SFXInstance* played = tick.Play(first);
  // Leaves pitch and volume at odd values on purpose. If reuse failed to reset them, the checks
  // for 1.0 further down would fail.
  played->Source()->SetPitch(2.0f);  // as a combo tick leaves it
  played->Source()->SetVolume(0.5f);
  Step(5);
  ASSERT_FALSE(played->node().ActiveInHierarchy());

  // The same clip again, elsewhere and without a group: the parked object, fresh settings.
  Node* second = MakeNode("Second");
  second->transform.SetPosition({0, 4, 0});
  SFXInstance* again = plain.Play(second);
  // Pointer equality proves that the object was reused and not replaced by an equal new one.
  ASSERT_EQ(again, played);
  EXPECT_EQ(again->node().Parent(), second);
  EXPECT_TRUE(again->node().ActiveInHierarchy());
  // A local position of zero puts the sound exactly on its new parent, wherever that parent is.
  EXPECT_EQ(again->transform().LocalPosition(), Vector3::Zero());
  EXPECT_EQ(again->node().Name(), "SFX_tick");
  EXPECT_EQ(again->Source()->Pitch(), 1.0f);
  EXPECT_EQ(again->Source()->Volume(), 1.0f);
  EXPECT_EQ(again->Source()->OutputAudioMixerGroup(), nullptr);
  EXPECT_TRUE(again->Source()->IsPlaying());
  EXPECT_EQ(audio.ActiveVoices(), 1);  // started once, not again on waking

  // While it plays, another sound needs an object of its own; it takes the clip's name.
  SFXInstance* beepSound = other.Play(second);
  ASSERT_NE(beepSound, nullptr);
  EXPECT_NE(beepSound, again);
  EXPECT_EQ(beepSound->node().Name(), "SFX_beep");
  EXPECT_EQ(audio.ActiveVoices(), 2);
  // Long enough for the 50 ms tick to end but not the one-second beep, so the only parked object
  // is the one that last played the tick.
  Step(5);
  // A parked object of another clip serves when none of this clip is parked, renamed.
  SFXInstance* renamed = other.Play(first);
  ASSERT_EQ(renamed, again);
  EXPECT_EQ(renamed->node().Name(), "SFX_beep");
  EXPECT_EQ(renamed->Source()->Clip(), beep.get());
}

TEST_F(AudioManagerTest, AParkedSoundDiesWithItsScene) {
  auto shortClip = AudioClip::FromSamples("tick", 1, 48000, std::vector<int16_t>(2400, 8000));
  SFX tick{{}, shortClip.get(), nullptr};
  Ref<SFXInstance> played = tick.Play(MakeNode("Here"));
  Step(5);
  ASSERT_TRUE(played);
  // Destroying the scene while the sound is parked must empty the Ref and also drop the pool's
  // entry; a leftover entry would hand a dead object to the next Play.
  scene.reset();
  EXPECT_FALSE(played);
  EXPECT_EQ(SFXPool::ParkedCount(), 0);
}

TEST_F(AudioManagerTest, ASoundUnderAnEffectParkedInAPoolGoesWithIt) {
  Node* pools = MakeNode("Pools");
  // The node is inactive while it is being set up, so that poolsContainer is already assigned when
  // the manager wakes up.
  pools->SetActive(false);
  pools->AddComponent<PoolsManager>()->poolsContainer = MakeNode("Parked");
  pools->SetActive(true);
  auto root = Node::CreateDetached("Boom");
  root->AddComponent<PooledObject>();
  FX* fxTemplate = root->AddComponent<FX>();
  // Must be set before FromTree, which takes ownership of the tree and leaves root empty.
  fxTemplate->soundFx.clip = beep.get();
  auto boom = Template::FromTree(std::move(root), "Boom");

  FX* copy = boom->Root()->GetComponent<FX>()->PlayNow();
  ASSERT_NE(copy, nullptr);
  Ref<SFXInstance> sound = copy->SfxInstance();
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->Source()->IsPlaying());
  // Releasing the effect silences its sound within the call, but the sound object goes away only
  // during the next step. Here it is destroyed and not parked, unlike a sound that ends by itself.
  PoolsManager::ReleaseObject(&copy->node());
  EXPECT_FALSE(sound->Source()->IsPlaying());
  Step(1);
  EXPECT_FALSE(sound);
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(AudioManagerTest, RisingPitchFollowsTheScale) {
  struct Case {
    // A span lets scales of different lengths share one table without copying them.
    std::span<const int> scale;
    int64_t count;
    float semitones;
  };
  // Counts start at zero on the scale 0, 2, 4, 5 and so on, so count 3 gives 5 semitones and count
  // 9 gives 16, a third above the octave. A negative count gives 0, like the first note.
  const Case cases[] = {
      {SFXInstance::majorScale, 3, 5.0f},  {SFXInstance::majorScale, 0, 0.0f},
      {SFXInstance::majorScale, -2, 0.0f}, {SFXInstance::majorScale, 9, 16.0f},
      {SFXInstance::majorScaleLoop, 7, -2.0f}, {SFXInstance::test, 4, 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(SFXInstance::ScaleSemiTones(c.scale, c.count), c.semitones) << c.count;

  SFX tick{{}, beep.get(), nullptr};
  // A null parent is accepted here, and the sound still gets a source whose pitch can be changed.
  SFXInstance* played = tick.Play(nullptr);
  played->RisingPitchShiftingScale(SFXInstance::majorScale, 3);
  // Each semitone multiplies the pitch by 1.06, so five give about 1.3382. The exact
  // equal-tempered ratio, about 1.3348, would fall outside this tolerance.
  EXPECT_NEAR(played->Source()->Pitch(), std::pow(1.06f, 5.0f), 1e-5f);
}

}  // namespace
