#include "game/level/LevelAudio.h"

#include <algorithm>

#include "game/level/CoreController.h"

void LevelAudio::Awake() {
  CoreController* c = core.Get();
  if (!c) return;
  c->onWarmup.Subscribe(this, [this] { SwitchMusic(false); });
  c->onGameStarted.Subscribe(this, [this] { SwitchMusic(true); });
  c->onRevive.Subscribe(this, [this] { SwitchMusic(true); });
  c->onGameWon.Subscribe(this, [this] {
    victorySfx.Play(&node());
    SwitchMusic(false);
  });
  c->onGameOver.Subscribe(this, [this] {
    gameOverSfx.Play(&node());
    SwitchMusic(false);
  });
  c->onSectionCleaned.Subscribe(this, [this] { sectionClearedSfx.Play(&node()); });
  c->onAiKilled.Subscribe(this, [this](AI*) {
    if (CoreController* live = core.Get()) PlayKillTick(live->ComboAi);
  });
  c->onWinCurrency.Subscribe(this, [this](int32_t amount, Transform*) {
    if (amount > 0) currencySfx.Play(&node());
  });
}

void LevelAudio::SwitchMusic(bool playing) {
  Toolkit::AudioManager* manager = audioManager.Get();
  AudioSource* wanted = (playing ? playMusic : menuMusic).Get();
  if (!manager || !wanted || manager->CurrentMusicSource() == wanted) return;
  // The first music of the app is there at once; later changes fade.
  if (!manager->CurrentMusicSource()) {
    manager->PlayMusic(wanted);
  } else {
    manager->CrossFadeMusic(wanted, musicFadeDuration);
  }
}

void LevelAudio::PlayKillTick(int64_t combo) {
  Toolkit::SFXInstance* tick = killComboSfx.Play(&node());
  if (!tick) return;
  // The combo has already grown for this kill: a first kill (combo 2) plays the clip as it is.
  const int64_t steps = std::clamp<int64_t>(combo - 2, 0, comboMaxSteps);
  tick->RisingPitchShiftingScale(Toolkit::SFXInstance::majorScale, steps);
}
