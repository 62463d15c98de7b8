#pragma once
// A slot of the shop's dances tab: one victory dance.
#include "game/meta/PlayerVictoryDanceDef.h"
#include "game/meta/CustomizableDataBase.h"
#include "game/ui/screens/UISkinSlot.h"

class UIVictoryDanceSlot : public UISkinSlot<PlayerVictoryDanceDef, PlayerVictoryDanceData> {
 public:
  static void Reflect(Reflector<UIVictoryDanceSlot>& r) { ReflectBase(r); }
};
