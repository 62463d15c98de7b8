#pragma once
// The minimal in-level overlay: the level, score, kill combo, enemy wave of the section and
// the currency balance, and the outcome once the run has ended. It stands in for the
// in-game screen until that exists. Labels are rewritten only when what they show changes.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"

class UIPlayOverlay : public Behaviour {
 public:
  Ref<AppController> appController;
  Ref<CoreController> coreGame;
  Ref<Text> levelText;     // "level"
  Ref<Text> scoreText;     // "score"
  Ref<Text> comboText;     // "combo", shown from a combo of 2
  Ref<Text> waveText;      // "wave" (current, count), shown in sections with waves
  Ref<Text> currencyText;  // the balance
  Ref<Text> outcomeText;   // "victory" or "game_over" once the run has ended

  void Show();
  void Hide();
  // The run has ended: the outcome shows over the play labels.
  void ShowOutcome(bool won);

  void Update() override;

  static void Reflect(Reflector<UIPlayOverlay>& r) {
    r.Field("appController", &UIPlayOverlay::appController)
        .Field("coreGame", &UIPlayOverlay::coreGame)
        .Field("levelText", &UIPlayOverlay::levelText)
        .Field("scoreText", &UIPlayOverlay::scoreText)
        .Field("comboText", &UIPlayOverlay::comboText)
        .Field("waveText", &UIPlayOverlay::waveText)
        .Field("currencyText", &UIPlayOverlay::currencyText)
        .Field("outcomeText", &UIPlayOverlay::outcomeText);
  }

 private:
  // What the labels show now; -1 forces a rewrite.
  struct Shown {
    int64_t level = -1, score = -1, combo = -1, wave = -1, waves = -1, currency = -1;
  };
  void Refresh(bool force);

  Shown shown_;
};
