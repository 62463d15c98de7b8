#pragma once
// The shop's pets tab: the pets, "none" included.
#include "game/ui/screens/UIPetSlot.h"
#include "game/ui/screens/UISkinsSubPanel.h"

class UIPetsPanel : public UISkinsSubPanel<PetDef, PetData, UIPetSlot> {
 public:
  Controller& GetController() override { return app->PetController(); }

  static void Reflect(Reflector<UIPetsPanel>& r) { ReflectPanel(r); }
};
