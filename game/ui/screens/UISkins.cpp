/*
 * Runs the shop: a set of tab panels beside a preview of the player's model, pet, weapon and
 * dance. OnSetup finds the panels and connects their tabs and selection events. OpenPanel leaves
 * one panel active and rebuilds the whole preview from the equipped items, while a later selection
 * in a panel changes only its own part. The player model must exist first, since the pet is set up
 * on it and the weapon and dance act on it.
 */
#include "game/ui/screens/UISkins.h"

#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/RigidBody.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/weapons/WeaponHandler.h"

namespace {

// Goes down the whole subtree, so that nested parts of a model change layer together with its
// root.
void SetLayerRecursively(Node& n, int layer) {
  n.SetLayer(layer);
  for (const auto& child : n.Children()) SetLayerRecursively(*child, layer);
}

// Still, weightless, in place: a model to look at, not to play with.
void Freeze(Character& c) {
  c.CanMove = false;
  c.StopMoving();
  if (RigidBody* b = c.body.Get()) {
    // Turning gravity off does not stop a body that is already moving, so its velocity is cleared
    // as well.
    b->SetUseGravity(false);
    b->SetVelocity(Vector3::Zero());
  }
}

}  // namespace

void UISkins::Reflect(Reflector<UISkins>& r) {
  r.Field("mainMenu", &UISkins::mainMenu)
      .Field("hud", &UISkins::hud)
      .Field("characPanel", &UISkins::characPanel)
      .Field("weaponPanel", &UISkins::weaponPanel)
      .Field("victoryDancePanel", &UISkins::victoryDancePanel)
      .Field("petsPanel", &UISkins::petsPanel)
      .Field("weaponTab", &UISkins::weaponTab)
      .Field("scene", &UISkins::scene)
      .Field("cam", &UISkins::cam)
      .Field("petDelta", &UISkins::petDelta)
      .Field("skinsContainer", &UISkins::skinsContainer)
      .Field("anim", &UISkins::anim)
      .Field("tabTitle", &UISkins::tabTitle)
      .Field("closeButton", &UISkins::closeButton)
      .Field("previewLayer", &UISkins::previewLayer);
}

void UISkins::Awake() {
  UIMenu::Awake();
  if (bound_) return;
  bound_ = true;
  if (Button* b = closeButton.Get()) b->onClick.Subscribe(this, [this] { Close(); });
}

void UISkins::OnSetup() {
  if (setUp_) return;
  AppController* app = appController.Get();
  // Without the application controller nothing is marked as set up, so a later call can do the
  // work; once done, repeating it would double every subscription below.
  if (!app) return;
  setUp_ = true;
  app->WeaponController().onChanged.Subscribe(this, [this] { SetActiveWeapon(); });
  std::vector<UISkinsSubPanelBase*> found;
  node().GetComponentsInChildren(found, true);
  allPanels.clear();
  for (UISkinsSubPanelBase* panel : found) {
    allPanels.emplace_back(panel);
    panel->Setup(*app);
    // The tab's callback keeps a Ref, so a click after the panel has been destroyed does nothing.
    Ref<UISkinsSubPanelBase> target(panel);
    if (Button* tab = panel->tabButton.Get()) {
      tab->onClick.Subscribe(this, [this, target] {
        if (UISkinsSubPanelBase* p = target.Get()) OpenPanel(*p);
      });
    }
  }
  // The first panel found is the one to open until a tab is chosen or a panel is forced.
  lastPanel = found.empty() ? nullptr : found.front();
  if (UICharacPanel* p = characPanel.Get()) p->onSelectionChanged.Subscribe(this, [this] { OnCharacSelectionChanged(); });
  if (UIWeaponsPanel* p = weaponPanel.Get()) p->onSelectionChanged.Subscribe(this, [this] { OnWeaponSelectionChanged(); });
  if (UIVictoryDancePanel* p = victoryDancePanel.Get()) {
    p->onSelectionChanged.Subscribe(this, [this] { OnVictoryDanceSelectionChanged(); });
  }
  if (UIPetsPanel* p = petsPanel.Get()) p->onSelectionChanged.Subscribe(this, [this] { OnPetSelectionChanged(); });
  if (Node* s = scene.Get()) s->SetActive(false);
}

void UISkins::Show(UISkinsSubPanelBase* forcePanel) {
  // Remembered first, because the Show below opens whatever lastPanel holds.
  if (forcePanel) lastPanel = forcePanel;
  Show();
}

void UISkins::Show() {
  UIMenu::Show();
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(false);
  if (Camera* c = cam.Get()) c->SetEnabled(true);
  if (Node* s = scene.Get()) s->SetActive(true);
  if (Node* tab = weaponTab.Get()) tab->SetActive(false);
  UISkinsSubPanelBase* panel = lastPanel.Get();
  // The weapons tab was just hidden, so the weapons panel gives way to the characters panel even
  // if it was forced or opened last. The same fallback serves when there is no last panel.
  if (!panel || panel == weaponPanel.Get()) {
    lastPanel = characPanel.Get();
    panel = lastPanel.Get();
  }
  if (panel) OpenPanel(*panel);
}

void UISkins::OpenPanel(UISkinsSubPanelBase& panel) {
  for (const Ref<UISkinsSubPanelBase>& p : allPanels) {
    UISkinsSubPanelBase* other = p.Get();
    if (!other) continue;
    // The panel being opened is switched off too, but gets no OnHide, and is switched on again
    // below.
    other->node().SetActive(false);
    if (other != &panel) other->OnHide();
  }
  // Must come before Refresh: slots ignore a refresh while they are not active in the hierarchy.
  panel.node().SetActive(true);
  panel.Refresh(true);
  panel.SelectCurrent();
  panel.OnShow();
  if (Toolkit::TextWrapper* title = tabTitle.Get()) title->SetText(panel.GetTabTitle());
  // Set before the preview is rebuilt, since PreviewCurrent reads it to decide on the weapon, the
  // dance and the rotation.
  lastPanel = &panel;
  PreviewCurrent();
}

void UISkins::Hide() {
  UIMenu::Hide();
  if (Camera* c = cam.Get()) c->SetEnabled(false);
  if (Node* s = scene.Get()) s->SetActive(false);
}

// The way out for the close button and the back action. Hide alone would leave the HUD's
// progression hidden, as Show left it, and would not bring back the main menu.
void UISkins::Close() {
  Hide();
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(true);
  if (AppController* app = appController.Get()) app->Quit();
  if (UIMainMenu* menu = mainMenu.Get()) menu->Show();
}

bool UISkins::OnBack() {
  // With hideOnBack off the shop stays open and false is returned.
  if (!hideOnBack) return false;
  Close();
  return true;
}

void UISkins::PreviewCurrent() {
  AppController* app = appController.Get();
  if (Node* container = skinsContainer.Get()) {
    for (const auto& child : container->Children()) {
      // Children already destroyed this frame are still listed, for instance when two tabs are
      // opened within one frame.
      if (child->IsDestroyPending()) continue;
      child->SetActive(false);  // gone from the picture now, destroyed at the end of the frame
      Destroy(child.get());
    }
  }
  // Their nodes were cleared away above; dropping the references keeps the Create methods below
  // from destroying them a second time.
  currentPlayer = nullptr;
  currentPet = nullptr;
  if (!app) return;
  CreatePlayerModel(app->PlayerSkinController().GetCurrent());
  CreatePetModel(app->PetController().GetCurrent());
  const bool weaponsTab = lastPanel && lastPanel.Get() == weaponPanel.Get();
  // On every tab but the weapons one, no weapon is passed.
  SetModelWeapon(weaponsTab ? app->WeaponController().GetCurrent() : nullptr);
  const bool dancesTab = lastPanel && lastPanel.Get() == victoryDancePanel.Get();
  if (dancesTab) {
    if (UIVictoryDancePanel* p = victoryDancePanel.Get()) PlayDance(p->SelectedItem());
  }
  // The model turns on every tab except the dances, where it faces one way.
  SetRotate(!dancesTab);
}

// Null when any link of the chain is missing; CreatePlayerModel then leaves out the character's
// set-up but still freezes and shows the model.
const CoreDef* UISkins::GameDef() const {
  const AppController* app = appController.Get();
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  return core ? core->def : nullptr;
}

void UISkins::CreatePlayerModel(const PlayerSkinDef* skin) {
  if (Player* old = currentPlayer.Get()) {
    // Hidden at once, because the destruction waits for the end of the frame and both models would
    // be seen until then.
    old->node().SetActive(false);
    Destroy(&old->node());
  }
  currentPlayer = nullptr;
  Node* container = skinsContainer.Get();
  Node* prefab = skin ? skin->playerPrefab.Get() : nullptr;
  // The old model is already gone here, so a missing skin or template leaves the preview without a
  // player.
  if (!container || !prefab) return;
  Node* model = Instantiate(*prefab, container);
  Player* player = model ? model->GetComponent<Player>() : nullptr;
  // A template without a Player component is of no use to the weapon and dance code, so its copy
  // is destroyed again.
  if (!player) {
    if (model) Destroy(model);
    return;
  }
  model->transform.SetLocalPosition(Vector3::Zero());
  model->transform.SetLocalRotation(Quaternion::Identity());
  model->SetActive(true);
  if (Character* c = player->charac.Get()) {
    if (const CoreDef* def = GameDef()) c->Setup(*def);
    // Frozen after the set-up, so that the freeze has the last word on movement.
    Freeze(*c);
  }
  SetLayerRecursively(*model, previewLayer);
  currentPlayer = player;
}

void UISkins::CreatePetModel(const PetDef* pet) {
  if (Pet* old = currentPet.Get()) {
    old->node().SetActive(false);
    Destroy(&old->node());
  }
  currentPet = nullptr;
  Node* container = skinsContainer.Get();
  Node* prefab = pet ? pet->petPrefab.Get() : nullptr;
  if (!container || !prefab) return;  // "none" is a pet without a template
  Node* model = Instantiate(*prefab, container);
  Pet* p = model ? model->GetComponent<Pet>() : nullptr;
  if (!p) {
    if (model) Destroy(model);
    return;
  }
  model->transform.SetLocalPosition(petDelta);
  model->transform.SetLocalRotation(Quaternion::Identity());
  model->SetActive(true);
  // Needs the player model made beforehand; without one the pet is still shown, only not attached.
  if (Player* player = currentPlayer.Get()) p->Setup(*player);
  if (Follower* f = p->follower.Get()) {
    // The pet's own character is frozen as well, so it stays at petDelta instead of walking after
    // the player.
    if (Character* c = f->Charac.Get()) Freeze(*c);
  }
  // After the set-up: following moves a pet to the followers' layer.
  SetLayerRecursively(*model, previewLayer);
  currentPet = p;
}

void UISkins::SetModelWeapon(const WeaponDef* weapon) {
  Player* player = currentPlayer.Get();
  Character* c = player ? player->charac.Get() : nullptr;
  WeaponHandler* handler = c ? WeaponHandler::Of(*c) : nullptr;
  if (!handler) return;
  Node* prefab = weapon ? weapon->prefab.Get() : nullptr;
  // A null weapon, or a template without a Weapon component, hands the handler null.
  handler->SetWeapon(prefab ? prefab->GetComponent<Weapon>() : nullptr);
  if (Weapon* held = handler->weapon.Get()) {
    held->SetFeverRatio(0.0f);
    // The weapon joins the model after CreatePlayerModel has set the layers, so it needs a pass of
    // its own.
    SetLayerRecursively(held->node(), previewLayer);
  }
}

void UISkins::PlayDance(const PlayerVictoryDanceDef* dance) {
  Player* player = currentPlayer.Get();
  Character* c = player ? player->charac.Get() : nullptr;
  if (!c || !dance) return;
  AnimatorWrapper* wrapper = c->anim.Get();
  if (Animator* a = wrapper ? wrapper->animator.Get() : nullptr) {
    // Puts the animated body back at the model's origin, so that each dance starts centred
    // whatever offset an earlier clip left.
    a->transform().SetLocalPosition(Vector3::Zero());
    a->transform().SetLocalRotation(Quaternion::Identity());
  }
  // The clip has to be in place before the "Won" trigger below starts the victory state.
  player->SetVictory(dance->animClip);
  if (wrapper) wrapper->SetTrigger("Won");
}

void UISkins::SetRotate(bool on) {
  if (Animator* a = anim.Get()) a->SetBool("Rotate", on);
}

void UISkins::SetActiveWeapon() {
  UIWeaponsPanel* p = weaponPanel.Get();
  // The weapon controller's event also arrives while the shop is closed, when the preview must be
  // left alone.
  if (!node().ActiveInHierarchy() || !p || !p->SelectedItem()) return;
  SetModelWeapon(p->SelectedItem());
}

void UISkins::OnCharacSelectionChanged() {
  UICharacPanel* p = characPanel.Get();
  // An empty selection keeps the model that is on show.
  if (!p || !p->SelectedItem()) return;
  if (Animator* a = anim.Get()) a->SetTrigger("Reset");
  CreatePlayerModel(p->SelectedItem());
}

void UISkins::OnVictoryDanceSelectionChanged() {
  // The dance plays on the existing model, so nothing is rebuilt.
  if (UIVictoryDancePanel* p = victoryDancePanel.Get(); p && p->SelectedItem()) PlayDance(p->SelectedItem());
}

void UISkins::OnPetSelectionChanged() {
  // The test is on the selection, not on its item, unlike in the other handlers: a selected entry
  // with a null item still gets through, and CreatePetModel then just removes the old pet.
  if (UIPetsPanel* p = petsPanel.Get(); p && p->CurrentSelection()) CreatePetModel(p->SelectedItem());
}
