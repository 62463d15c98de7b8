/*
 * Routes pointer clicks through Press, so code-driven presses meet the same interactable check.
 */
#include "engine/ui/Button.h"

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }
