#pragma once
// A pressable widget: `onClick` fires when a touch goes down and comes up on it while it
// is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  // What a click does, for code that presses the button itself.
  void Press();
  void OnPointerClick(const PointerEventData& data) override;

  static void Reflect(Reflector<Button>&) {}
};
