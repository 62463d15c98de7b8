#pragma once
// The sound switches and the music. Master on/off enables the listener (a disabled
// listener silences everything); the music and effects switches set the mixer's exposed
// volume parameters to 0 dB (on) or -100 dB (off). Music: one current source, replaced
// at once (PlayMusic) or through a cross-fade over game time (CrossFadeMusic); at most
// one fade runs, and starting music or another fade stops it. Main thread.
//   { "$type": "AudioManager", "mixer": "audio/Mixer", "listener": "App/Settings",
//     "sfxVolumeParamName": "SFXVolume", "musicVolumeParamName": "MusicVolume" }
// A parameter name the mixer does not expose fails the designer data's validation.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class LoadContext;

namespace Toolkit {

class AudioManager : public Behaviour {
 public:
  static constexpr float ENABLED_DB = 0.0f;
  static constexpr float DISABLED_DB = -100.0f;

  const AudioMixer* mixer = nullptr;
  Ref<AudioListener> listener;
  std::string sfxVolumeParamName;
  std::string musicVolumeParamName;

  // Master, then music, then effects.
  void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
  void SetMasterEnabled(bool enabled);
  void SetMusicEnabled(bool enabled);
  void SetSFXEnabled(bool enabled);

  void PlayMusic(AudioSource* source);
  void StopCurrentMusic();
  // The new source is current at once; the old one stops when the fade ends.
  // duration <= 0 stops the old one at once and leaves the new one's volume as it was.
  void CrossFadeMusic(AudioSource* source, float duration);
  AudioSource* CurrentMusicSource() const { return currentMusicSource.Get(); }
  bool IsCrossFading() const { return static_cast<bool>(fade_); }

  // Checked when the designer data loads: both names must be exposed by the mixer.
  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<AudioManager>& r) {
    r.Field("mixer", &AudioManager::mixer)
        .Field("listener", &AudioManager::listener)
        .Field("sfxVolumeParamName", &AudioManager::sfxVolumeParamName)
        .Field("musicVolumeParamName", &AudioManager::musicVolumeParamName);
  }

 private:
  void SetVolume(const std::string& parameter, bool enabled);
  void StopFade();
  Routine CrossFade(Ref<AudioSource> from, Ref<AudioSource> to, float duration);

  Ref<AudioSource> currentMusicSource;
  RoutineHandle fade_;
};

}  // namespace Toolkit
