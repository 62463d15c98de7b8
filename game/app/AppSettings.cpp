/*
 * Keeps the three switches in the saved record and passes them on, vibration when the instance
 * awakes and sound at Start; each setter changes the record first and saves last.
 */
#include "game/app/AppSettings.h"

#include <cassert>

#include "game/toolkit/VibrationManager.h"

SavedData& AppSettings::Record() {
  assert(savedDataController && "AppSettings needs its savedDataController set in the scene");
  return savedDataController->SavedData();
}

void AppSettings::AwakeInstance() { Toolkit::VibrationManager::Enabled = VibrationsEnabled(); }

void AppSettings::Start() {
  // The override changes only the value handed to the audio manager; the record is read and not
  // written.
  SetupAudio(AudioEnabled() || forceAudioOn);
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
  SetupAudio(enabled);
  savedDataController->SaveData();
}

bool AppSettings::JoystickEnabled() { return Record().joystickEnabled; }

void AppSettings::SetJoystickEnabled(bool enabled) {
  Record().joystickEnabled = enabled;
  savedDataController->SaveData();
}

void AppSettings::SetupAudio(bool enabled) {
  // Without an audio manager this does nothing, and SetAudioEnabled still stores the choice.
  if (Toolkit::AudioManager* audio = audioManager.Get()) audio->Setup(enabled, enabled, enabled);
}
