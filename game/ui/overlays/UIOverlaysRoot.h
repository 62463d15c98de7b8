#pragma once
// Shows the start overlay while a run waits in warm-up and hides it while the run is
// played (the menus' root shows the play screen then, and the end screens after it).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/ui/overlays/UIStartOverlay.h"

class UIOverlaysRoot : public Behaviour {
 public:
  Ref<AppController> appController;
  Ref<CoreController> coreGame;
  Ref<UIStartOverlay> startOverlay;

  void Awake() override;
  void Start() override;

  static void Reflect(Reflector<UIOverlaysRoot>& r) {
    r.Field("appController", &UIOverlaysRoot::appController)
        .Field("coreGame", &UIOverlaysRoot::coreGame)
        .Field("startOverlay", &UIOverlaysRoot::startOverlay);
  }

 private:
  void ShowStart();
  void ShowPlay();
};
