// The shop on the shipped scene, driven through the canvas as a player would: opened from the
// main menu, a locked skin previewed and bought, closed into a warm-up that wears it; the tab
// rules (weapons give way to characters, owned items equip on selection, free items owned from
// the start), the pets, and the preview's own pass that never draws the level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/data/Instantiate.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/level/CoreController.h"
#include "game/toolkit/PersitantDataUtils.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UISkins.h"
#include "game/weapons/WeaponHandler.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

// Runs the whole shipped game in a session and operates it by taps on the canvas, then compares
// the widgets, the live save record and the file on disk. gtest builds a new fixture for each
// test, so every test boots its own session before its body runs. A test usually sets up coins or
// ownership, opens the shop, taps slots by item id and reads what the panel, the preview model and
// the controllers report. Frames have to be stepped after opening or closing, because those
// changes are animated.
class ShopTest : public ::testing::Test {
 protected:
  ShopTest() : menu(Find<UIMainMenu>()), shop(Find<UISkins>()), app(game.app) {
    Step(20);  // the popups hidden at creation play their hide clip first
  }

  // Passes true so that hidden screens are searched too; the shop is closed when the fixture looks
  // for it.
  template <class T>
  T* Find() {
    return game.run->scene.Root().GetComponentInChildren<T>(true);
  }
  void Step(int frames) { game.Step(frames); }
  void TapOn(const Node& element) { game.TapOn(touch, element); }
  // Goes through the real menu button, so it also covers the button being visible. A failed
  // ASSERT_TRUE leaves only this helper: the failure is recorded and the calling test continues.
  void OpenShop() {
    ASSERT_TRUE(menu && shop && menu->shopButton);
    ASSERT_TRUE(menu->shopButton->node().ActiveInHierarchy()) << "the shop button shows once the shop is set";
    TapOn(menu->shopButton->node());
    Step(20);
    ASSERT_TRUE(shop->IsShown());
  }
  // Takes its return type from the panel, so a character, dance or pet panel each gives its own
  // slot type. A miss is recorded as a failure and gives null; the decltype expression spells that
  // null in the same type as the other return, which a deduced return type demands.
  template <class Panel>
  auto* SlotOf(Panel& panel, const std::string& id) {
    for (const auto& s : panel.slots) {
      if (s && s->skinDef && s->skinDef->Id() == id) return s.Get();
    }
    ADD_FAILURE() << "no slot for " << id;
    return decltype(panel.slots.front().Get()){};
  }
  // Hands out a reference, so edits through it change the live record, not a copy.
  SavedData& Record() { return app->savedDataController->SavedData(); }
  // Saves as well as sets, so memory and disk agree before the test acts. A later difference on
  // disk then comes from the shop.
  void SetCurrency(int64_t count) {
    Record().inventory.SetCount(SavedDataTUType::CURRENCY, count);
    app->savedDataController->SaveData();
  }
  int64_t Currency() { return Record().inventory.GetCount(SavedDataTUType::CURRENCY); }
  // Parses the file afresh instead of asking the controller, so it shows what was really written,
  // not what is only held in memory.
  SavedData OnDisk() {
    std::ifstream in(game.dataDir.File(app->savedDataController->dataPath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SavedData r;
    std::string error;
    EXPECT_TRUE(PersitantDataUtils::FromText(text.str(), r, error)) << error;
    return r;
  }
  // A reference that is not set counts as inactive. EXPECT_TRUE(Active(x)) therefore proves both
  // that the widget exists and that it shows, while EXPECT_FALSE accepts either reason.
  static bool Active(const Ref<Node>& n) { return n && n->ActiveInHierarchy(); }
  static bool Active(const Ref<Button>& b) { return b && b->node().ActiveInHierarchy(); }
  const std::string& PreviewName() {
    static const std::string none = "<none>";
    return shop->currentPlayer ? shop->currentPlayer->node().Name() : none;
  }

  // Has to stay the first member: members are built in declaration order, touch reads this
  // session's input, and menu, shop and app are looked up in it.
  ShippedGameSession game;
  ScriptedTouches touch{game.run->input};
  UIMainMenu* menu = nullptr;
  UISkins* shop = nullptr;
  AppController* app = nullptr;
};

// Follows one purchase from start to end: 250 coins, a price of 100, 150 left both in memory and
// on disk.
TEST_F(ShopTest, ALockedSkinBoughtOnScreenIsPaidOnceSavedAndWornByTheNextRun) {
  SetCurrency(250);
  OpenShop();
  UICharacPanel& skins = *shop->characPanel;
  EXPECT_TRUE(skins.node().ActiveInHierarchy());
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(PreviewName(), "Player") << "the equipped skin first";

  // Selecting a locked item changes only the model on show; the equipped skin stays "default"
  // until the purchase.
  TapOn(SlotOf(skins, "lava")->node());
  EXPECT_EQ(PreviewName(), "PlayerLava") << "previewed";
  EXPECT_EQ(app->PlayerSkinController().GetCurrent()->Id(), "default") << "a locked skin is not equipped";
  ASSERT_TRUE(Active(skins.purchaseButton));
  EXPECT_TRUE(skins.purchaseButton->interactable);
  EXPECT_EQ(skins.purchaseCost->CurrentValue(), 100);
  EXPECT_TRUE(Active(skins.lockedIcon));
  EXPECT_FALSE(Active(skins.applyButton));
  EXPECT_FALSE(Active(skins.notEnoughLabel));

  // One tap both pays and equips, which is why the apply button must stay hidden afterwards.
  TapOn(skins.purchaseButton->node());
  EXPECT_EQ(Currency(), 150);
  EXPECT_EQ(app->PlayerSkinController().GetCurrent()->Id(), "lava") << "bought and equipped";
  EXPECT_FALSE(Active(skins.purchaseButton));
  EXPECT_FALSE(Active(skins.applyButton)) << "the item is now current";
  EXPECT_FALSE(Active(skins.lockedIcon));
  EXPECT_TRUE(Active(skins.equippedLabel));
  EXPECT_TRUE(SlotOf(skins, "lava")->IsCurrent());

  TapOn(shop->closeButton->node());
  Step(30);  // the hide animation
  EXPECT_FALSE(shop->IsShown());
  EXPECT_TRUE(menu->IsShown());
  EXPECT_FALSE(shop->cam->Enabled());
  SavedData disk = OnDisk();
  EXPECT_EQ(disk.currentSkin, "lava");
  EXPECT_EQ(disk.inventory.GetCount(SavedDataTUType::CURRENCY), 150) << "paid once";
  bool unlocked = false;
  // Accepts the entry at any position in the list, but the id and the unlocked flag must be on the
  // same entry.
  for (const PlayerSkinData& d : disk.playerSkinData) unlocked = unlocked || (d.id == "lava" && d.unlocked);
  EXPECT_TRUE(unlocked);
  CoreController& core = *app->coreGame;
  ASSERT_TRUE(core.CurrentPlayer);
  EXPECT_EQ(core.CurrentPlayer->node().Name(), "PlayerLava") << "the warm-up was rebuilt with the new skin";
}

TEST_F(ShopTest, ASkinTheCoinsCannotCoverIsPreviewedButNeitherBoughtNorEquipped) {
  SetCurrency(50);
  OpenShop();
  UICharacPanel& skins = *shop->characPanel;
  UICharacSlot* robot = SlotOf(skins, "robot");
  TapOn(robot->node());
  EXPECT_EQ(PreviewName(), "PlayerRobot");
  EXPECT_TRUE(Active(skins.notEnoughLabel));
  EXPECT_TRUE(Active(skins.lockedIcon));
  EXPECT_TRUE(Active(robot->lockedMark));
  EXPECT_FALSE(skins.purchaseButton->interactable) << "greyed";
  // The tap covers the greyed button, the direct call covers the check inside OnPurchaseSkin. Both
  // must refuse, since the handler can be reached without the button.
  TapOn(skins.purchaseButton->node());
  skins.OnPurchaseSkin(robot->skinDef);  // and had it been pressed anyway
  EXPECT_EQ(Currency(), 50);
  EXPECT_FALSE(app->PlayerSkinController().IsUnlocked(*robot->skinDef));
  EXPECT_EQ(app->PlayerSkinController().GetCurrent()->Id(), "default");
  EXPECT_EQ(OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY), 50);
}

TEST_F(ShopTest, TheWeaponsTabGivesWayToTheCharactersTabAndBackLeavesTheShop) {
  ASSERT_TRUE(menu && shop && shop->weaponPanel);
  // Asks for the weapons panel directly through the menu; the shop is expected to show the
  // characters panel in its place and to hide the weapons tab.
  menu->ShowShopPanel(shop->weaponPanel.Get());
  Step(30);
  EXPECT_TRUE(shop->IsShown());
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(shop->lastPanel.Get(), shop->characPanel.Get());
  EXPECT_TRUE(shop->characPanel->node().ActiveInHierarchy());
  EXPECT_FALSE(shop->weaponPanel->node().ActiveInHierarchy());
  EXPECT_FALSE(Active(shop->weaponTab));
  ASSERT_TRUE(shop->currentPlayer);
  WeaponHandler* handler = WeaponHandler::Of(*shop->currentPlayer->charac);
  // Passes when the model has no handler at all, and also when it has one with empty hands.
  EXPECT_FALSE(handler && handler->weapon) << "the model holds a weapon only on the weapons tab";

  touch.PressBack();  // back leaves the shop as its close button does
  Step(30);
  EXPECT_FALSE(shop->IsShown());
  EXPECT_TRUE(menu->IsShown());
}

TEST_F(ShopTest, AnOwnedDanceIsEquippedOnSelectionAndDancedWithTheTurntableStopped) {
  const PlayerVictoryDanceDef* hop = nullptr;
  // Keeps the previous value unless the id matches, so hop stays null if no dance has that id and
  // the assertion below stops the test.
  for (const PlayerVictoryDanceDef* d : app->metaDef->victoryDances) hop = d->Id() == "hop" ? d : hop;
  ASSERT_TRUE(hop);
  // Grants the dance without spending coins, and before the shop opens, so the panel meets it as
  // an owned item.
  app->VictoryDanceController().GetData(*hop).unlocked = true;
  OpenShop();
  EXPECT_TRUE(shop->anim->GetBool(Animator::StringToHash("Rotate"))) << "the turntable turns on the characters tab";
  UIVictoryDancePanel& dances = *shop->victoryDancePanel;
  TapOn(dances.tabButton->node());
  EXPECT_EQ(shop->tabTitle->GetText(), "Dances");
  EXPECT_FALSE(shop->anim->GetBool(Animator::StringToHash("Rotate")));

  TapOn(SlotOf(dances, "hop")->node());
  EXPECT_EQ(app->VictoryDanceController().GetCurrent(), hop) << "owned: equipped at once";
  EXPECT_FALSE(Active(dances.applyButton));
  EXPECT_FALSE(Active(dances.purchaseButton));
  Step(10);
  // This is the character's own animator, which plays the dance; shop->anim is a different one and
  // turns the turntable.
  Animator* body = shop->currentPlayer->charac->anim->animator.Get();
  EXPECT_TRUE(body->IsInState("Won")) << "the dance plays";

  TapOn(shop->characPanel->tabButton->node());
  EXPECT_TRUE(shop->anim->GetBool(Animator::StringToHash("Rotate")));
}

TEST_F(ShopTest, FreeItemsAreOwnedFromTheStartAndNoPetGivesNoModel) {
  OpenShop();
  UIPetsPanel& pets = *shop->petsPanel;
  TapOn(pets.tabButton->node());
  // Checks a relation, not fixed prices: a slot is unlocked exactly when its cost is 0, and its
  // lock mark shows exactly when it is not unlocked.
  for (UIPetSlot* slot : {SlotOf(pets, "none"), SlotOf(pets, "puppy")}) {
    EXPECT_EQ(slot->IsUnlocked(), slot->skinDef->GetPurchaseCost() == 0) << slot->skinDef->Id();
    EXPECT_EQ(Active(slot->lockedMark), !slot->IsUnlocked()) << slot->skinDef->Id();
  }
  EXPECT_FALSE(shop->currentPet) << "the current pet is none";

  TapOn(SlotOf(pets, "puppy")->node());
  ASSERT_TRUE(shop->currentPet);
  EXPECT_EQ(shop->currentPet->node().transform.LocalPosition(), shop->petDelta);
  std::vector<MeshRenderer*> parts;
  // Includes inactive parts, so a part that is switched on later is also known to be on the
  // preview layer.
  shop->currentPet->node().GetComponentsInChildren(parts, true);
  ASSERT_FALSE(parts.empty());
  for (MeshRenderer* r : parts) EXPECT_EQ(r->node().Layer(), shop->previewLayer) << "seen by the preview camera only";
  EXPECT_EQ(app->PetController().GetCurrent()->Id(), "none") << "previewed, not equipped";

  TapOn(SlotOf(pets, "none")->node());
  EXPECT_FALSE(shop->currentPet);
}

TEST_F(ShopTest, ThePreviewIsOneExtraPassThatDrawsOnlyThePreviewModels) {
  RenderSystem& render = *RenderSystem::Current();
  Step(1);
  EXPECT_EQ(render.Stats().cameraPasses, 1) << "the menu: the level's camera only";
  OpenShop();
  Step(1);
  // A copy, because the numbers of this frame are compared with those of a later frame below.
  const RenderStats open = render.Stats();
  EXPECT_EQ(open.cameraPasses, 2);
  ASSERT_TRUE(shop->cam->targetTexture);
  EXPECT_EQ(shop->cam->targetTexture, shop->cam->node().GetComponent<CameraRenderTarget>()->Target());

  // What the preview pass costs: its draw calls are at most one per model part.
  std::vector<MeshRenderer*> previewParts, all;
  // Active parts only, since hidden ones cannot be drawn and would loosen the upper limit.
  shop->scene->GetComponentsInChildren(previewParts, false);
  int parts = 0;
  for (MeshRenderer* r : previewParts) {
    EXPECT_EQ(r->node().Layer(), shop->previewLayer) << r->node().Name();
    parts += r->mesh ? r->mesh->SubMeshCount() : 0;
  }
  // With the preview camera off, the next frame lacks just its pass, so the drop in draw calls is
  // the cost of the preview. For example, 40 calls with it and 33 without would make 7.
  shop->cam->SetEnabled(false);
  Step(1);
  const int previewDraws = open.drawCalls - render.Stats().drawCalls;
  RecordProperty("preview_draw_calls", previewDraws);
  RecordProperty("frame_draw_calls_with_shop", open.drawCalls);
  EXPECT_GT(previewDraws, 0);
  EXPECT_LE(previewDraws, parts);
  // Nothing of the level is on the preview's layer, so its camera can never draw it.
  game.run->scene.Root().GetComponentsInChildren(all, true);
  for (MeshRenderer* r : all) {
    bool inPreview = false;
    // Climbs from the renderer's node to the root; it belongs to the preview if shop->scene is met
    // on the way.
    for (const Node* n = &r->node(); n; n = n->Parent()) inPreview = inPreview || n == shop->scene.Get();
    if (!inPreview) {
      EXPECT_NE(r->node().Layer(), shop->previewLayer) << r->node().Name();
    }
  }
}

TEST_F(ShopTest, AnItemWithoutAPictureKeepsThePlainIconAndIsNamedInAWarning) {
  UICharacPanel& skins = *shop->characPanel;
  UICharacSlot* slot = Instantiate(*skins.slotPrefab, skins.cont.Get());
  ASSERT_TRUE(slot && !slot->thumbnails.empty());
  // Remembered before Setup runs, so the last check can tell that the prefab's picture was left in
  // place.
  const Sprite* plain = slot->thumbnails[0]->sprite;
  ASSERT_TRUE(plain);
  PlayerSkinDef bare;
  bare.SetIdentity("bare", "items/skins/bare");
  slot->Setup(app->PlayerSkinController(), &bare, {});
  EXPECT_TRUE(game.log.Contains("[warning] shop: item bare has no thumbnail, its slot shows the plain icon"));
  EXPECT_EQ(slot->thumbnails[0]->sprite, plain);
}

}  // namespace
