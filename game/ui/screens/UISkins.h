#pragma once
// The shop: one tab per item kind (characters, weapons, dances, pets) over a live preview,
// the player model of the selected skin with the current pet beside it, on a turntable
// (animator bool "Rotate", trigger "Reset"), the weapon held only on the weapons tab and
// the selected dance played, turntable stopped, on the dances tab. The preview scene is
// drawn by its own camera (`cam`) into a texture that the shop's image shows; its models
// are moved to `previewLayer`, the only layer that camera sees. The weapons tab is never
// opened from here (weapons come through the wheel): the characters tab opens instead.
// Closing rebuilds the level's warm-up, so the run's player wears the new choices.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/actors/Pet.h"
#include "game/actors/Player.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UICharacPanel.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/UIPetsPanel.h"
#include "game/ui/screens/UIVictoryDancePanel.h"
#include "game/ui/screens/UIWeaponsPanel.h"
#include "game/ui/widgets/TextWrapper.h"

class UIMainMenu;

class UISkins : public UIMenu {
 public:
  Ref<UIMainMenu> mainMenu;
  Ref<UIHUD> hud;
  Ref<UICharacPanel> characPanel;
  Ref<UIWeaponsPanel> weaponPanel;
  Ref<UIVictoryDancePanel> victoryDancePanel;
  Ref<UIPetsPanel> petsPanel;
  Ref<Node> weaponTab;  // hidden whenever the shop opens
  Ref<Node> scene;      // the preview scene's root
  Ref<Camera> cam;      // the preview camera
  Vector3 petDelta{1.1f, 0.0f, 0.3f};
  Ref<Node> skinsContainer;  // parent of the preview models
  Ref<Animator> anim;        // bool "Rotate", trigger "Reset"
  Ref<Toolkit::TextWrapper> tabTitle;  // optional
  Ref<Button> closeButton;             // optional
  int previewLayer = 16;               // [Limit: 0..31]

  std::vector<Ref<UISkinsSubPanelBase>> allPanels;
  Ref<UISkinsSubPanelBase> lastPanel;
  Ref<Player> currentPlayer;
  Ref<Pet> currentPet;

  void Show() override;
  void Show(UISkinsSubPanelBase* forcePanel);
  void Hide() override;
  void Close();
  // Back leaves the shop as its close button does (the warm-up is rebuilt).
  bool OnBack() override;
  void OpenPanel(UISkinsSubPanelBase& panel);
  bool IsPanelOpen(const UISkinsSubPanelBase* panel) const { return panel && lastPanel.Get() == panel && IsShown(); }

  void SetActiveWeapon();
  void OnCharacSelectionChanged();
  void OnWeaponSelectionChanged() { SetActiveWeapon(); }
  void OnVictoryDanceSelectionChanged();
  void OnPetSelectionChanged();

  void OnSetup() override;
  void Awake() override;

  static void Reflect(Reflector<UISkins>& r);

 private:
  void PreviewCurrent();
  void CreatePlayerModel(const PlayerSkinDef* skin);
  void CreatePetModel(const PetDef* pet);
  void SetModelWeapon(const WeaponDef* weapon);
  void PlayDance(const PlayerVictoryDanceDef* dance);
  void SetRotate(bool on);
  const CoreDef* GameDef() const;

  bool bound_ = false;
  bool setUp_ = false;
};
