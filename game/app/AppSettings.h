#pragma once
// The player's three settings — vibration, sound, on-screen joystick — kept in the saved
// record and applied to the haptics and the audio. Writing one saves the record at once.
// Found through AppSettings::Instance(). Main thread.
//
// Sound switches like the audio manager would: the listener for everything, and the
// mixer's exposed effects and music volumes at 0 dB (on) or -100 dB (off).
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/app/SavedDataController.h"
#include "game/toolkit/UniqueInstance.h"

class AppSettings : public Toolkit::UniqueInstance<AppSettings> {
 public:
  static constexpr float ENABLED_DB = 0.0f;
  static constexpr float DISABLED_DB = -100.0f;

  // Designer-set; the audio references are optional.
  Ref<SavedDataController> savedDataController;
  const AudioMixer* mixer = nullptr;
  Ref<AudioListener> listener;
  std::string sfxVolumeParamName;
  std::string musicVolumeParamName;

  bool VibrationsEnabled();
  // Also switches the haptics and saves.
  void SetVibrationsEnabled(bool enabled);
  bool AudioEnabled();
  // Also switches the listener and the effects and music volumes, and saves.
  void SetAudioEnabled(bool enabled);
  // Read by the player's input and the in-game screen: with it off, the player follows
  // the finger and no joystick is shown.
  bool JoystickEnabled();
  void SetJoystickEnabled(bool enabled);

  void Start() override;

  static void Reflect(Reflector<AppSettings>& r) {
    r.Field("savedDataController", &AppSettings::savedDataController)
        .Field("mixer", &AppSettings::mixer)
        .Field("listener", &AppSettings::listener)
        .Field("sfxVolumeParamName", &AppSettings::sfxVolumeParamName)
        .Field("musicVolumeParamName", &AppSettings::musicVolumeParamName);
  }

 protected:
  void AwakeInstance() override;

 private:
  SavedData& Record();
  // Master (the listener), then music, then effects.
  void SetupAudio(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
  void SetVolume(const std::string& parameter, bool enabled);
};
