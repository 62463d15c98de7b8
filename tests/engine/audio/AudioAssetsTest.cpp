/*
 * Loads audio assets from inline JSON texts and checks the objects that come out. The fixture
 * registers the data and audio types before a test loads anything, because the "$type" names in
 * the JSON must be known by then. Loaded objects are fetched by path, and asset references such as
 * a group's parent arrive as pointers to the loaded objects.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"

namespace {
class AudioAssets : public ::testing::Test {
 protected:
  AudioAssets() {
    RegisterDataTypes();
    RegisterAudioTypes();
  }
  AssetDatabase db;
};
}  // namespace

TEST_F(AudioAssets, DesignerDataDescribesClipsGroupsAndMixers) {
  ASSERT_TRUE(db.LoadTexts({
      {"audio/Coin", R"({"$type": "AudioClip", "synth": {"waveform": "Triangle", "frequency": 880,
                         "attack": 0, "sustain": 0.05, "release": 0.05, "sampleRate": 22050}})"},
      {"audio/Master", R"({"$type": "AudioMixerGroup", "volumeParameter": "MasterVolume"})"},
      {"audio/SFX", R"({"$type": "AudioMixerGroup", "parent": "audio/Master", "volumeParameter": "SFXVolume",
                        "volumeDb": -3})"},
      {"audio/Main", R"({"$type": "AudioMixer", "groups": ["audio/Master", "audio/SFX"]})"},
  })) << (db.Errors().empty() ? "" : db.Errors().front());

  const auto* coin = db.Get<AudioClip>("audio/Coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Frequency(), 22050);
  // Attack, sustain and release add up to 0.1 s, which at 22050 Hz gives 2205 frames.
  EXPECT_EQ(coin->Frames(), 2205u);
  EXPECT_EQ(coin->Samples(), SynthesizeClip(coin->synth));

  const auto* mixer = db.Get<AudioMixer>("audio/Main");
  ASSERT_TRUE(mixer);
  float db_ = 0;
  ASSERT_TRUE(mixer->GetFloat("SFXVolume", db_));
  EXPECT_EQ(db_, -3.0f);  // starts at the designed value
  // The mixer is reached through a const pointer, so a parameter can be changed at run time
  // without write access to the asset. ClearFloat drops the set value and the group's volumeDb of
  // -3 shows again.
  mixer->SetFloat("SFXVolume", -100);
  mixer->ClearFloat("SFXVolume");
  mixer->GetFloat("SFXVolume", db_);
  EXPECT_EQ(db_, -3.0f);
  EXPECT_EQ(mixer->FindGroup("SFX")->parent, mixer->FindGroup("Master"));
}

TEST_F(AudioAssets, BadClipDataIsRefusedWithItsPath) {
  EXPECT_FALSE(db.LoadTexts({{"audio/Bad", R"({"$type": "AudioClip", "synth": {"waveform": "Kazoo"}})"}}));
  ASSERT_FALSE(db.Errors().empty());
  // The error names the asset with a ".json" ending even though it was loaded from a text.
  EXPECT_NE(db.Errors().front().find("audio/Bad.json"), std::string::npos) << db.Errors().front();
  EXPECT_NE(db.Errors().front().find("waveform"), std::string::npos) << db.Errors().front();
}
