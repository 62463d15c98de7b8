#pragma once
// The lesson's hint: while a tutorial step with a hint is current, a panel shows its
// localised text with a pointer (an arrow towards the way on, or a finger that lifts);
// hidden otherwise.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"
#include "game/level/TutoController.h"
#include "game/toolkit/LocalizedText.h"

class UITutoHint : public Behaviour {
 public:
  Ref<TutoController> tuto;
  Ref<Node> panel;
  Ref<Toolkit::LocalizedText> text;
  Ref<RectTransform> arrowUp;
  Ref<RectTransform> hand;
  float bobHeight = 24.0f;  // pointer swing, canvas pixels

  void Start() override;
  void Update() override;
  void Refresh();

  static void Reflect(Reflector<UITutoHint>& r) {
    r.Field("tuto", &UITutoHint::tuto)
        .Field("panel", &UITutoHint::panel)
        .Field("text", &UITutoHint::text)
        .Field("arrowUp", &UITutoHint::arrowUp)
        .Field("hand", &UITutoHint::hand)
        .Field("bobHeight", &UITutoHint::bobHeight);
  }

 private:
  Vector2 arrowRest_;
  Vector2 handRest_;
};
