/*
 * Shows the level to play and passes a tap on the play button to the application controller. Show
 * activates the node first, and without that controller leaves the label as it was.
 */
#include "game/ui/overlays/UIStartOverlay.h"

#include "engine/core/Node.h"
#include "game/app/AppController.h"
#include "game/meta/MissionsController.h"
#include "game/ui/overlays/OverlayTexts.h"

void UIStartOverlay::Awake() {
  // The flag keeps a repeated Awake from subscribing again, which would call StartGame twice for
  // one tap.
  if (Button* button = playButton.Get(); button && !subscribed_) {
    button->onClick.Subscribe(this, [this] { StartGame(); });
    subscribed_ = true;
  }
}

void UIStartOverlay::Show() {
  node().SetActive(true);
  AppController* app = appController.Get();
  if (!app) return;
  if (MissionsController* missions = app->missionsController.Get()) missions->CheckNewBatch();
  if (Text* label = levelText.Get()) label->SetText(OverlayTexts::Localize("level", {app->GetPlayerLevel() + 1}));
}

void UIStartOverlay::Hide() { node().SetActive(false); }

bool UIStartOverlay::IsShown() const { return node().ActiveInHierarchy(); }

void UIStartOverlay::StartGame() {
  // A second tap in the frame the run starts must not start it again.
  if (!IsShown()) return;
  if (AppController* app = appController.Get()) app->Go();
}
