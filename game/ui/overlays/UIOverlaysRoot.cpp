/*
 * Turns the controllers' events into one timer: a win or a loss shows the outcome label and arms
 * quitTime_, and Update acts once the game clock reaches it. A run that starts, is revived or is
 * exited hides the label and disarms the timer.
 */
#include "game/ui/overlays/UIOverlaysRoot.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/ui/screens/ScreenTexts.h"

void UIOverlaysRoot::Awake() {
  if (AppController* app = appController.Get()) {
    app->onGameExited.Subscribe(this, [this] { HideOutcome(); });
    // After the application controller has recorded the win, so the level shown is the next.
    app->onLevelCleared.Subscribe(this, [this] { RunEnded(true); });
  }
  if (CoreController* core = coreGame.Get()) {
    core->onGameStarted.Subscribe(this, [this] { HideOutcome(); });
    core->onRevive.Subscribe(this, [this] { HideOutcome(); });
    core->onGameOver.Subscribe(this, [this] { RunEnded(false); });
  }
}

void UIOverlaysRoot::Update() {
  if (quitTime_ < 0.0f || Time::time < quitTime_) return;
  // Disarmed before the calls below, so one ended run quits once.
  quitTime_ = -1.0f;
  AppController* app = appController.Get();
  if (!app) return;
  if (won_) app->TryUnlockWeapon();
  app->Quit();
}

void UIOverlaysRoot::HideOutcome() {
  quitTime_ = -1.0f;
  ShowOutcome(false);
}

void UIOverlaysRoot::RunEnded(bool won) {
  won_ = won;
  ShowOutcome(true, won);
  // A negative delay counts as zero: a run ended at 10 s goes back at 12 s with a delay of 2, and
  // at 10 s with -1.
  quitTime_ = Time::time + std::max(endDelay, 0.0f);
}

void UIOverlaysRoot::ShowOutcome(bool shown, bool won) {
  Text* label = outcomeText.Get();
  if (!label) return;
  if (shown) label->SetText(ScreenTexts::Localize(won ? "victory" : "game_over"));
  label->node().SetActive(shown);
}
