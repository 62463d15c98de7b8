/*
 * Stamps the press time on pointer down; Update compares it with the game clock.
 */
#include "game/ui/widgets/UIHoldButton.h"

#include "engine/core/Time.h"

namespace Toolkit {

void UIHoldButton::OnPointerDown(const PointerEventData&) { holdTime = Time::time; }

void UIHoldButton::OnPointerUp(const PointerEventData&) { holdTime = -1.0f; }

void UIHoldButton::Update() {
  if (holdTime >= 0.0f && Time::time - holdTime > holdDuration) {
    // Cleared so that holding on cannot fire again.
    holdTime = -1.0f;
    onHold.Invoke();
  }
}

}  // namespace Toolkit
