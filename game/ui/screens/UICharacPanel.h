/*
 * Binds the shared skins sub-panel to the player skin types and supplies the application
 * controller's PlayerSkinController as its source.
 */
#pragma once
// The shop's characters tab: the player skins.
#include "game/ui/screens/UICharacSlot.h"
#include "game/ui/screens/UISkinsSubPanel.h"

class UICharacPanel : public UISkinsSubPanel<PlayerSkinDef, PlayerSkinData, UICharacSlot> {
 public:
  Controller& GetController() override { return app->PlayerSkinController(); }

  static void Reflect(Reflector<UICharacPanel>& r) { ReflectPanel(r); }
};
