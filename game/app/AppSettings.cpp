#include "game/app/AppSettings.h"

#include <cassert>

#include "engine/core/Log.h"
#include "game/toolkit/VibrationManager.h"

SavedData& AppSettings::Record() {
  assert(savedDataController && "AppSettings needs its savedDataController set in the scene");
  return savedDataController->SavedData();
}

void AppSettings::AwakeInstance() { Toolkit::VibrationManager::Enabled = VibrationsEnabled(); }

void AppSettings::Start() {
  const bool enabled = AudioEnabled();
  SetupAudio(enabled, enabled, enabled);
}

bool AppSettings::VibrationsEnabled() { return Record().vibrationEnabled; }

void AppSettings::SetVibrationsEnabled(bool enabled) {
  Record().vibrationEnabled = enabled;
  Toolkit::VibrationManager::Enabled = enabled;
  savedDataController->SaveData();
}

bool AppSettings::AudioEnabled() { return Record().soundsEnabled; }

void AppSettings::SetAudioEnabled(bool enabled) {
  Record().soundsEnabled = enabled;
  SetupAudio(enabled, enabled, enabled);
  savedDataController->SaveData();
}

bool AppSettings::JoystickEnabled() { return Record().joystickEnabled; }

void AppSettings::SetJoystickEnabled(bool enabled) {
  Record().joystickEnabled = enabled;
  savedDataController->SaveData();
}

void AppSettings::SetupAudio(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
  if (AudioListener* l = listener.Get()) l->SetEnabled(masterEnabled);
  SetVolume(musicVolumeParamName, musicEnabled);
  SetVolume(sfxVolumeParamName, sfxEnabled);
}

void AppSettings::SetVolume(const std::string& parameter, bool enabled) {
  if (!mixer || parameter.empty()) return;
  // A misspelt name would leave that channel deaf to the setting: say so.
  if (!mixer->SetFloat(parameter, enabled ? ENABLED_DB : DISABLED_DB)) {
    Log::Warning("AppSettings: the mixer exposes no volume parameter \"" + parameter + "\"", this);
  }
}
