#pragma once
// Stands in for the end screens: once a run is won or lost, the outcome label shows for
// `endDelay` seconds of game time, then, as the victory screen's close would, the weapons
// whose level is reached unlock, and the application controller's Quit builds the next run
// behind the main menu (the next level after a win, the same one after a loss). No revive
// is offered.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "engine/ui/Text.h"

class UIOverlaysRoot : public Behaviour {
 public:
  Ref<AppController> appController;
  Ref<CoreController> coreGame;
  Ref<Text> outcomeText;  // "victory" or "game_over" once the run has ended
  float endDelay = 2.0f;  // seconds of game time the outcome shows [Limit: >= 0]

  // Game-clock time at which the ended run goes back to the main menu; -1 when none.
  float QuitTime() const { return quitTime_; }

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIOverlaysRoot>& r) {
    r.Field("appController", &UIOverlaysRoot::appController)
        .Field("coreGame", &UIOverlaysRoot::coreGame)
        .Field("outcomeText", &UIOverlaysRoot::outcomeText)
        .Field("endDelay", &UIOverlaysRoot::endDelay);
  }

 private:
  void HideOutcome();
  void RunEnded(bool won);
  void ShowOutcome(bool shown, bool won = false);

  float quitTime_ = -1.0f;
  bool won_ = false;
};
