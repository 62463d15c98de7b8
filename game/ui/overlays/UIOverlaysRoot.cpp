#include "game/ui/overlays/UIOverlaysRoot.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/ui/overlays/OverlayTexts.h"

void UIOverlaysRoot::Awake() {
  if (AppController* app = appController.Get()) {
    app->onGameExited.Subscribe(this, [this] { ShowStart(); });
    // After the application controller has recorded the win, so the level shown is the next.
    app->onLevelCleared.Subscribe(this, [this] { RunEnded(true); });
  }
  if (CoreController* core = coreGame.Get()) {
    core->onGameStarted.Subscribe(this, [this] { ShowPlay(); });
    core->onRevive.Subscribe(this, [this] { ShowPlay(); });
    core->onGameOver.Subscribe(this, [this] { RunEnded(false); });
  }
}

void UIOverlaysRoot::Start() {
  // The application controller's first frame builds the first run and shows the start
  // overlay through onGameExited; this covers a scene whose controller started earlier.
  CoreController* core = coreGame.Get();
  if (core && core->GameStateMachine.CurrentState == &core->GS_STARTED) {
    ShowPlay();
  } else {
    ShowStart();
  }
}

void UIOverlaysRoot::Update() {
  if (quitTime_ < 0.0f || Time::time < quitTime_) return;
  quitTime_ = -1.0f;
  if (AppController* app = appController.Get()) app->Quit();
}

void UIOverlaysRoot::ShowStart() {
  quitTime_ = -1.0f;
  ShowOutcome(false);
  if (UIStartOverlay* start = startOverlay.Get()) start->Show();
}

void UIOverlaysRoot::ShowPlay() {
  quitTime_ = -1.0f;
  ShowOutcome(false);
  if (UIStartOverlay* start = startOverlay.Get()) start->Hide();
}

void UIOverlaysRoot::RunEnded(bool won) {
  ShowOutcome(true, won);
  quitTime_ = Time::time + std::max(endDelay, 0.0f);
}

void UIOverlaysRoot::ShowOutcome(bool shown, bool won) {
  Text* label = outcomeText.Get();
  if (!label) return;
  if (shown) label->SetText(OverlayTexts::Localize(won ? "victory" : "game_over"));
  label->node().SetActive(shown);
}
