#pragma once
// Shows the normal or the reworked variant of a piece of interface, by the A/B feature
// "UI_Rework", decided on the first frame (and again on a cohort change, which the game
// never raises). Without an A/B controller in the scene the normal variant shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class AppController;

class UIToggleABTest : public Behaviour {
 public:
  Ref<AppController> appController;  // optional
  Ref<Node> normalUI;
  Ref<Node> reworkedUI;

  void UpdateVisibleState();
  void Start() override;

  static void Reflect(Reflector<UIToggleABTest>& r);

 private:
  bool subscribed_ = false;
};
