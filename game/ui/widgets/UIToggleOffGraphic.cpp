/*
 * Follows the toggle's change event and also applies its current state in Awake, so the graphic is
 * right before the first change.
 */
#include "game/ui/widgets/UIToggleOffGraphic.h"

#include "engine/core/Node.h"

namespace Toolkit {

void UIToggleOffGraphic::Awake() {
  toggle = GetComponent<Toggle>();
  Toggle* t = toggle.Get();
  if (!t) return;
  t->onValueChanged.Subscribe(this, [this](bool isOn) { Refresh(isOn); });
  Refresh(t->IsOn());
}

void UIToggleOffGraphic::Refresh(bool isOn) {
  if (Graphic* g = offGraphic.Get()) g->node().SetActive(!isOn);
}

}  // namespace Toolkit
