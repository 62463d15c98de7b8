#pragma once
// A slot of the shop's weapons tab: one weapon.
#include "game/weapons/WeaponDef.h"
#include "game/meta/CustomizableDataBase.h"
#include "game/ui/screens/UISkinSlot.h"

class UIWeaponSlot : public UISkinSlot<WeaponDef, WeaponsSavedData> {
 public:
  static void Reflect(Reflector<UIWeaponSlot>& r) { ReflectBase(r); }
};
