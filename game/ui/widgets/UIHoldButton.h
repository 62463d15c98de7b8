#pragma once
// A press-and-hold surface: onHold fires once per press that lasts longer than
// `holdDuration` seconds of game time, on the first frame past it; a press released
// earlier raises nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Reflector.h"
#include "engine/ui/PointerEvents.h"

namespace Toolkit {

class UIHoldButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  float holdDuration = 1.0f;  // seconds [Limit: >= 0]
  Event<> onHold;
  float holdTime = -1.0f;  // game time the current press began; -1 when none

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void Update() override;
  void OnDisable() override { holdTime = -1.0f; }

  static void Reflect(Reflector<UIHoldButton>& r) { r.Field("holdDuration", &UIHoldButton::holdDuration); }
};

}  // namespace Toolkit
