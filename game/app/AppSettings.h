#pragma once
// The player's three settings — vibration, sound, on-screen joystick — kept in the saved
// record and applied to the haptics and the audio. Writing one saves the record at once.
// Found through AppSettings::Instance(). Main thread.
//
// Sound goes through the audio manager (master, music and effects together).
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/app/SavedDataController.h"
#include "game/toolkit/AudioManager.h"
#include "game/toolkit/UniqueInstance.h"

class AppSettings : public Toolkit::UniqueInstance<AppSettings> {
 public:
  // Designer-set; the audio manager is optional.
  Ref<SavedDataController> savedDataController;
  Ref<Toolkit::AudioManager> audioManager;

  // Set by `gale --record-audio`: the run is heard whatever the saved choice, which is
  // left as it is.
  static inline bool forceAudioOn = false;

  bool VibrationsEnabled();
  // Also switches the haptics and saves.
  void SetVibrationsEnabled(bool enabled);
  bool AudioEnabled();
  // Also switches the audio manager's master, effects and music, and saves.
  void SetAudioEnabled(bool enabled);
  // Read by the player's input and the in-game screen: with it off, the player follows
  // the finger and no joystick is shown.
  bool JoystickEnabled();
  void SetJoystickEnabled(bool enabled);

  void Start() override;

  static void Reflect(Reflector<AppSettings>& r) {
    r.Field("savedDataController", &AppSettings::savedDataController)
        .Field("audioManager", &AppSettings::audioManager);
  }

 protected:
  void AwakeInstance() override;

 private:
  SavedData& Record();
  void SetupAudio(bool enabled);
};
