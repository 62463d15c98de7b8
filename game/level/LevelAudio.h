#pragma once
// The run's sound: menu music behind the warm-up, play music while playing (cross-faded
// as the level state changes), and the one-shots the level announces through its events
// (kill combo ticks rising with the combo, section cleared, victory, game over, currency).
// Designer-set in the scene; every sound is optional.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/AudioManager.h"
#include "game/toolkit/SFX.h"

class CoreController;

class LevelAudio : public Behaviour {
 public:
  Ref<CoreController> core;
  Ref<Toolkit::AudioManager> audioManager;
  Ref<AudioSource> menuMusic;
  Ref<AudioSource> playMusic;
  float musicFadeDuration = 1.5f;  // seconds of game time

  Toolkit::SFX killComboSfx;      // each kill, a step of the major scale higher per combo
  int32_t comboMaxSteps = 10;     // the pitch stops rising after this many steps
  Toolkit::SFX sectionClearedSfx;
  Toolkit::SFX victorySfx;
  Toolkit::SFX gameOverSfx;
  Toolkit::SFX currencySfx;       // currency banked (coins landing)

  // The music a level state wants: play music while playing, menu music otherwise.
  void SwitchMusic(bool playing);
  void PlayKillTick(int64_t combo);

  void Awake() override;

  static void Reflect(Reflector<LevelAudio>& r) {
    r.Field("core", &LevelAudio::core)
        .Field("audioManager", &LevelAudio::audioManager)
        .Field("menuMusic", &LevelAudio::menuMusic)
        .Field("playMusic", &LevelAudio::playMusic)
        .Field("musicFadeDuration", &LevelAudio::musicFadeDuration)
        .Field("killComboSfx", &LevelAudio::killComboSfx)
        .Field("comboMaxSteps", &LevelAudio::comboMaxSteps)
        .Field("sectionClearedSfx", &LevelAudio::sectionClearedSfx)
        .Field("victorySfx", &LevelAudio::victorySfx)
        .Field("gameOverSfx", &LevelAudio::gameOverSfx)
        .Field("currencySfx", &LevelAudio::currencySfx);
  }
};
