#pragma once
// A slot of the shop's pets tab: one pet, or none.
#include "game/meta/PetDef.h"
#include "game/meta/CustomizableDataBase.h"
#include "game/ui/screens/UISkinSlot.h"

class UIPetSlot : public UISkinSlot<PetDef, PetData> {
 public:
  static void Reflect(Reflector<UIPetSlot>& r) { ReflectBase(r); }
};
