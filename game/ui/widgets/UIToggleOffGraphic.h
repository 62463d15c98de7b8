#pragma once
// Shows `offGraphic` exactly while the toggle on the same node is off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Toolkit {

class UIToggleOffGraphic : public Behaviour {
 public:
  Ref<Graphic> offGraphic;
  Ref<Toggle> toggle;  // found on the node at creation

  void Awake() override;

  static void Reflect(Reflector<UIToggleOffGraphic>& r) { r.Field("offGraphic", &UIToggleOffGraphic::offGraphic); }

 private:
  void Refresh(bool isOn);
};

}  // namespace Toolkit
