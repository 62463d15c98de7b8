#include "game/ui/overlays/UIOverlaysRoot.h"

#include "game/app/AppController.h"
#include "game/level/CoreController.h"

void UIOverlaysRoot::Awake() {
  if (AppController* app = appController.Get()) app->onGameExited.Subscribe(this, [this] { ShowStart(); });
  if (CoreController* core = coreGame.Get()) {
    core->onGameStarted.Subscribe(this, [this] { ShowPlay(); });
    core->onRevive.Subscribe(this, [this] { ShowPlay(); });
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

void UIOverlaysRoot::ShowStart() {
  if (UIStartOverlay* start = startOverlay.Get()) start->Show();
}

void UIOverlaysRoot::ShowPlay() {
  if (UIStartOverlay* start = startOverlay.Get()) start->Hide();
}
