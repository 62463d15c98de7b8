/*
 * Records presses and, on each Update, tints the target graphic by state, with disabled outranking
 * pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const { return interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(node()); }

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

// A press that starts while the widget is not interactable does not count, even if it becomes
// interactable before release.
void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::Update() {
  Graphic* g = Target();
  if (!g) return;
  g->SetTint(!IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = Target()) g->SetTint(normalColor);
}
