/*
 * Follows three user settings, sound, vibration and joystick, from the saved record to what they
 * control, and back to the file when they change. The fixture joins the settings to a save
 * controller and to an audio manager that drives a listener and two mixer groups, all inactive
 * until Launch. The launch applies the saved choices; after that each setter writes the file, and
 * those for sound and vibration also switch their target.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "game/app/AppSettings.h"
#include "engine/platform/ScriptedHaptics.h"
#include "game/toolkit/VibrationManager.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

using Toolkit::VibrationManager;

class AppSettingsTest : public SavedDataFixture {
 protected:
  AppSettingsTest() {
    // VibrationManager holds static state, so it is reset before and after each test.
    VibrationManager::Reset();
    // These names must match the ones given to the audio manager below, or its volume changes
    // would reach neither group.
    sfx.volumeParameter = "SFXVolume";
    music.volumeParameter = "MusicVolume";
    mixer.groups = {&sfx, &music};
    app = MakeNode("App");
    app->SetActive(false);  // references are set before Awake, as loading the scene does
    saved = app->AddComponent<SavedDataController>();
    saved->dataPath = FILE_NAME;
    ears = app->CreateChild("Ears")->AddComponent<AudioListener>();
    audio = app->AddComponent<Toolkit::AudioManager>();
    audio->mixer = &mixer;
    audio->listener = ears;
    audio->sfxVolumeParamName = "SFXVolume";
    audio->musicVolumeParamName = "MusicVolume";
    settings = app->AddComponent<AppSettings>();
    settings->savedDataController = saved;
    settings->audioManager = audio;
  }
  ~AppSettingsTest() override { VibrationManager::Reset(); }

  void Launch() {
    app->SetActive(true);
    Step(1);
  }
  // The listener and both volumes agree with `on`.
  void ExpectSound(bool on) {
    EXPECT_EQ(ears->Enabled(), on);
    const float expected = on ? 0.0f : -100.0f;
    EXPECT_EQ(sfx.CurrentVolumeDb(), expected);
    EXPECT_EQ(music.CurrentVolumeDb(), expected);
  }
  // Gives the fresh text with one flag flipped: for soundsEnabled and true, "soundsEnabled":false
  // becomes true. The fresh value must be the opposite of the one asked for; otherwise find
  // returns npos and replace throws.
  std::string WithMember(const std::string& member, bool value) {
    std::string text = FRESH_TEXT;
    const std::string from = "\"" + member + "\":" + (value ? "false" : "true");
    text.replace(text.find(from), from.size(), "\"" + member + "\":" + (value ? "true" : "false"));
    return text;
  }

  AudioMixerGroup sfx, music;
  AudioMixer mixer;
  Node* app = nullptr;
  SavedDataController* saved = nullptr;
  AudioListener* ears = nullptr;
  Toolkit::AudioManager* audio = nullptr;
  AppSettings* settings = nullptr;
};

TEST_F(AppSettingsTest, FreshRecordStartsWithVibrationOnSoundOffAndNoJoystick) {
  // Starts at the opposite value, so the true expected below has to come from the launch.
  VibrationManager::Enabled = false;
  Launch();
  EXPECT_EQ(AppSettings::Instance(), settings);
  EXPECT_TRUE(settings->VibrationsEnabled());
  EXPECT_TRUE(VibrationManager::Enabled);
  EXPECT_FALSE(settings->AudioEnabled());
  EXPECT_FALSE(settings->JoystickEnabled());
  ExpectSound(false);
}

TEST_F(AppSettingsTest, SavedChoicesAreAppliedAtStart) {
  WriteFile(FILE_NAME, R"({"vibrationEnabled":false,"soundsEnabled":true})");
  Launch();
  EXPECT_FALSE(VibrationManager::Enabled);
  ExpectSound(true);
}

TEST_F(AppSettingsTest, EachSettingIsWrittenToTheFileAtOnce) {
  struct Case {
    const char* member;
    bool value;
    void (*set)(AppSettings&, bool);
  };
  // Each value is the opposite of the fresh one, as WithMember needs; setting it back must give
  // the fresh text byte for byte.
  const Case cases[] = {
      {"soundsEnabled", true, [](AppSettings& s, bool on) { s.SetAudioEnabled(on); }},
      {"joystickEnabled", true, [](AppSettings& s, bool on) { s.SetJoystickEnabled(on); }},
      {"vibrationEnabled", false, [](AppSettings& s, bool on) { s.SetVibrationsEnabled(on); }},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    c.set(*settings, c.value);
    EXPECT_EQ(ReadFile(FILE_NAME), WithMember(c.member, c.value));
    c.set(*settings, !c.value);
    EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  }
}

TEST_F(AppSettingsTest, SwitchingSoundDrivesTheListenerAndTheMixer) {
  Launch();
  settings->SetAudioEnabled(true);
  EXPECT_TRUE(OnDisk().soundsEnabled);
  ExpectSound(true);
  settings->SetAudioEnabled(false);
  ExpectSound(false);
  // rfind with position 0 can match only at the start of the line, so this asks that no line is a
  // warning.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.rfind("[warning]", 0), std::string::npos) << line;
}

TEST_F(AppSettingsTest, SwitchingVibrationDrivesTheHaptics) {
  Launch();
  settings->SetVibrationsEnabled(false);
  VibrationManager::Vibrate(VibrationManager::VibrationType::BIG);
  EXPECT_TRUE(platform.haptics.Calls().empty());
  settings->SetVibrationsEnabled(true);
  VibrationManager::Vibrate(VibrationManager::VibrationType::BIG);
  // One call in total: the request made while vibration was off is dropped, not kept for later.
  EXPECT_EQ(platform.haptics.Calls(), std::vector<std::string>{"vibrate 300 -1"});
}

TEST_F(AppSettingsTest, TheAudioManagerIsOptional) {
  settings->audioManager.Reset();
  Launch();
  settings->SetAudioEnabled(true);
  EXPECT_TRUE(OnDisk().soundsEnabled);
  EXPECT_TRUE(ears->Enabled());  // untouched: nothing drives it
}

TEST_F(AppSettingsTest, ARecordedRunIsHeardWithoutChangingTheSavedChoice) {
  AppSettings::forceAudioOn = true;
  Launch();
  // The flag is static, so it is cleared at once to keep it from other tests; the sound must stay
  // on from the launch alone.
  AppSettings::forceAudioOn = false;
  ExpectSound(true);
  EXPECT_FALSE(settings->AudioEnabled());
  EXPECT_FALSE(OnDisk().soundsEnabled);
}

}  // namespace
