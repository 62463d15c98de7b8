#pragma once
// The minimal start screen shown while a run waits in warm-up: a tap anywhere on it starts
// the run. It stands in for the main menu until that exists, and does the main menu's
// missions check when it shows. Its node carries a button over the whole screen, so the
// starting tap never reaches the player's input.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/AppController.h"

class UIStartOverlay : public Behaviour {
 public:
  Ref<AppController> appController;
  Ref<Button> playButton;
  Ref<Text> levelText;  // "level", with the 1-based number of the level to play

  void Show();
  void Hide();
  bool IsShown() const;
  // The play button: starts the prepared run.
  void StartGame();

  void Awake() override;

  static void Reflect(Reflector<UIStartOverlay>& r) {
    r.Field("appController", &UIStartOverlay::appController)
        .Field("playButton", &UIStartOverlay::playButton)
        .Field("levelText", &UIStartOverlay::levelText);
  }

 private:
  bool subscribed_ = false;
};
