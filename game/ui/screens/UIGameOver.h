#pragma once
// The lost-level screen: while the level has its revive left and a rewarded video is
// available, a revive is offered for `duration` seconds of game time (the gauge empties);
// then, or at once, only the retry, which goes back to the main menu (the same level)
// through an interstitial. A watched video revives the player at the section's start.
// Main thread.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/widgets/UIIncrementableCounter.h"
#include "game/ui/widgets/UIIncrementableGauge.h"

class CoreController;

class UIGameOver : public UIMenu {
 public:
  static constexpr const char* RESPAWN_TAG = "Respawn";

  Ref<Toolkit::UIIncrementableCounter> scoreCounter;  // optional
  Ref<Toolkit::UIIncrementableCounter> levelCounter;  // optional
  Ref<Node> retryCont;
  Ref<Node> respawnCont;
  Ref<Toolkit::UIIncrementableGauge> respawnGauge;
  Ref<Button> respawnButton;
  Ref<Button> noThanksButton;
  Ref<Button> retryButton;
  float showTime = 0.0f;  // game time of the last Show
  float duration = 0.0f;  // seconds of the revive offer

  void Show() override;
  void Respawn();
  void NoThanks();
  void Quit();

  bool RespawnOffered() const;

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIGameOver>& r) {
    r.Field("scoreCounter", &UIGameOver::scoreCounter)
        .Field("levelCounter", &UIGameOver::levelCounter)
        .Field("retryCont", &UIGameOver::retryCont)
        .Field("respawnCont", &UIGameOver::respawnCont)
        .Field("respawnGauge", &UIGameOver::respawnGauge)
        .Field("respawnButton", &UIGameOver::respawnButton)
        .Field("noThanksButton", &UIGameOver::noThanksButton)
        .Field("retryButton", &UIGameOver::retryButton);
  }

 private:
  CoreController* Core() const;
  void OfferRetry();

  bool bound_ = false;
  bool leaving_ = false;       // retry pressed: further presses do nothing
  bool videoPending_ = false;  // a revive video is under way
};
