#pragma once
// A slot of the shop's characters tab: one player skin.
#include "game/meta/PlayerSkinDef.h"
#include "game/meta/CustomizableDataBase.h"
#include "game/ui/screens/UISkinSlot.h"

class UICharacSlot : public UISkinSlot<PlayerSkinDef, PlayerSkinData> {
 public:
  static void Reflect(Reflector<UICharacSlot>& r) { ReflectBase(r); }
};
