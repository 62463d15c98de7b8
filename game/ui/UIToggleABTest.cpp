/*
 * Turns the state of one A/B feature into which of two nodes is active, at Start and on each
 * cohort change.
 */
#include "game/ui/UIToggleABTest.h"

#include "game/app/AppController.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"

void UIToggleABTest::Reflect(Reflector<UIToggleABTest>& r) {
  r.Field("appController", &UIToggleABTest::appController)
      .Field("normalUI", &UIToggleABTest::normalUI)
      .Field("reworkedUI", &UIToggleABTest::reworkedUI);
}

void UIToggleABTest::Start() {
  // Stands before the guard, so a repeated Start refreshes the nodes without subscribing twice.
  UpdateVisibleState();
  if (subscribed_) return;
  subscribed_ = true;
  if (AppController* app = appController.Get()) app->onCohortChanged.Subscribe(this, [this] { UpdateVisibleState(); });
}

void UIToggleABTest::UpdateVisibleState() {
  Toolkit::ABFeaturesController* ab = Toolkit::ABFeaturesController::Instance();
  const bool reworked = ab && ab->IsFeatureActive(ABFeatures::UI_REWORK, true);
  // Each node is switched on its own, so either may be left unassigned.
  if (Node* n = normalUI.Get()) n->SetActive(!reworked);
  if (Node* n = reworkedUI.Get()) n->SetActive(reworked);
}
