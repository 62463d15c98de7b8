#pragma once
// The shop's dances tab: the victory dances, the selected one danced by the preview.
#include "game/ui/screens/UIVictoryDanceSlot.h"
#include "game/ui/screens/UISkinsSubPanel.h"

class UIVictoryDancePanel : public UISkinsSubPanel<PlayerVictoryDanceDef, PlayerVictoryDanceData, UIVictoryDanceSlot> {
 public:
  Controller& GetController() override { return app->VictoryDanceController(); }

  static void Reflect(Reflector<UIVictoryDancePanel>& r) { ReflectPanel(r); }
};
