/*
 * Runs the item-selection controller over a saved file, with player skins as the items. The
 * fixture builds three skins and hands the controller callbacks that read and write the saved
 * record, apply a choice and take payment, so a test can see what was applied, announced and
 * bought. SavedData() gives the record in memory, while OnDisk and ReadFile look at the file, and
 * comparing the two shows which calls write. The last test leaves the controller aside and checks
 * how item ids turn into localised names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/CustomizableController.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/toolkit/LocaleDef.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/weapons/WeaponDef.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

using Skins = Toolkit::CustomizableController<PlayerSkinDef, PlayerSkinData, SavedData, SavedDataController>;

class CustomizableControllerTest : public SavedDataFixture {
 protected:
  CustomizableControllerTest() {
    saved = MakeNode("App")->AddComponent<SavedDataController>();
    saved->dataPath = FILE_NAME;
    // The tests rely on this order and these prices: index 0 is the fallback, index 1 is the one
    // item that must be bought, and index 2 is free without being the fallback.
    for (auto [name, cost] : {std::pair{"default", 0}, std::pair{"ninja", 100}, std::pair{"free", 0}}) {
      // The definitions are held by pointer, so their addresses in the list stay valid when this
      // vector grows.
      auto& skin = owned.emplace_back(std::make_unique<PlayerSkinDef>());
      skin->SetIdentity(name, std::string("items/skins/") + name);
      skin->purchaseCost = cost;
      list.push_back(skin.get());
    }
    // The explicit return types on the list and record callbacks matter: without them the lambdas
    // would return copies, and changes to a record would be lost.
    skins = std::make_unique<Skins>(
        *saved, [this]() -> const std::vector<const PlayerSkinDef*>& { return list; },
        [](SavedData& r) { return r.currentSkin; }, [](SavedData& r, const std::string& id) { r.currentSkin = id; },
        [](SavedData& r) -> std::vector<PlayerSkinData>& { return r.playerSkinData; },
        [this](const PlayerSkinDef* def) { applied.push_back(def->Id()); },
        [this](const SavedDataTU& cost) { return saved->SavedData().inventory.PayCost(cost); });
    skins->onChanged.Subscribe([this] { ++changes; });
    skins->onPurchased.Subscribe([this](const PlayerSkinDef* def) { purchased.push_back(def->Id()); });
  }
  const PlayerSkinDef& Skin(int i) { return *list[static_cast<std::size_t>(i)]; }

  SavedDataController* saved = nullptr;
  std::vector<std::unique_ptr<PlayerSkinDef>> owned;
  std::vector<const PlayerSkinDef*> list;
  std::unique_ptr<Skins> skins;
  std::vector<std::string> applied;
  std::vector<std::string> purchased;
  int changes = 0;
};

TEST_F(CustomizableControllerTest, FreshRecordFallsBackToTheFirstItemUnlockedAppliedAndSaved) {
  // This is more than a read: with no usable choice stored, the controller selects the first item,
  // records it as unlocked, saves, applies it and announces one change.
  EXPECT_EQ(skins->GetCurrent(), &Skin(0));
  SavedData disk = OnDisk();
  EXPECT_EQ(disk.currentSkin, "default");
  ASSERT_EQ(disk.playerSkinData.size(), 1u);
  EXPECT_EQ(disk.playerSkinData[0].id, "default");
  EXPECT_TRUE(disk.playerSkinData[0].unlocked);
  EXPECT_EQ(applied, (std::vector<std::string>{"default"}));
  EXPECT_EQ(changes, 1);

  // A saved id that names no item falls back the same way; its stray record stays.
  saved->SavedData().currentSkin = "gone";
  // With the record left by the first fallback this makes two, so the count of 2 below also shows
  // that the second fallback reuses the "default" record instead of adding another.
  saved->SavedData().playerSkinData.push_back({{"gone", true}});
  EXPECT_EQ(skins->GetCurrent(), &Skin(0));
  EXPECT_EQ(OnDisk().currentSkin, "default");
  EXPECT_EQ(OnDisk().playerSkinData.size(), 2u);

  // The testing override wins over the saved choice.
  skins->ForcedValue = &Skin(1);
  EXPECT_EQ(skins->GetCurrent(), &Skin(1));
}

TEST_F(CustomizableControllerTest, FreeItemsCountAsUnlockedWithoutARecordAndPricedOnesGetOneWhenAsked) {
  saved->SavedData();  // the fresh record, written as it loads
  // Taken after the load has written its own record, so the later comparison measures the unlock
  // queries alone.
  const std::string before = ReadFile(FILE_NAME);
  EXPECT_TRUE(skins->IsUnlocked(Skin(2)));
  // Asking for the whole list also asks about "ninja", which leaves a locked record for it in
  // memory.
  EXPECT_EQ(skins->GetUnlockedList(), (std::vector<const PlayerSkinDef*>{&Skin(0), &Skin(2)}));
  ASSERT_EQ(saved->SavedData().playerSkinData.size(), 1u) << "only the priced item got a record";
  EXPECT_EQ(saved->SavedData().playerSkinData[0].id, "ninja");
  EXPECT_FALSE(saved->SavedData().playerSkinData[0].unlocked);
  EXPECT_EQ(ReadFile(FILE_NAME), before) << "reading a record writes nothing";
  // The next change writes the record with it.
  saved->SaveData();
  SavedData disk = OnDisk();
  ASSERT_EQ(disk.playerSkinData.size(), 1u);
  EXPECT_EQ(disk.playerSkinData[0].id, "ninja");
  EXPECT_FALSE(disk.playerSkinData[0].unlocked);
  EXPECT_FALSE(skins->IsUnlocked(std::string("nobody")));
  EXPECT_FALSE(skins->IsUnlocked(std::string("Ninja"))) << "ids compare case-sensitively";
  EXPECT_TRUE(skins->IsUnlocked(std::string("free")));
}

TEST_F(CustomizableControllerTest, PurchasePaysAndUnlocksInOneWriteAndASecondPurchaseChargesAgain) {
  // Exactly the price, so the purchase leaves 0 and the next attempt cannot be paid.
  saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, 100);
  EXPECT_TRUE(skins->CanPurchase(Skin(1)));
  ASSERT_TRUE(skins->Purchase(Skin(1)));
  SavedData disk = OnDisk();
  EXPECT_EQ(disk.inventory.GetCount(SavedDataTUType::CURRENCY), 0);
  ASSERT_EQ(disk.playerSkinData.size(), 1u);
  EXPECT_TRUE(disk.playerSkinData[0].unlocked);
  EXPECT_EQ(purchased, (std::vector<std::string>{"ninja"}));
  EXPECT_NE(disk.currentSkin, "ninja") << "buying does not equip";

  // Not affordable: refused, nothing changed.
  const std::string before = ReadFile(FILE_NAME);
  EXPECT_FALSE(skins->CanPurchase(Skin(1)));
  EXPECT_FALSE(skins->Purchase(Skin(1)));
  // A refused purchase leaves the file unchanged byte for byte.
  EXPECT_EQ(ReadFile(FILE_NAME), before);
  EXPECT_EQ(purchased.size(), 1u);

  // Purchase does not look at ownership: 150 less another 100 leaves 50. A caller that wants to
  // charge once has to ask IsUnlocked first.
  saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, 150);
  EXPECT_TRUE(skins->Purchase(Skin(1)));
  EXPECT_EQ(OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY), 50);
  EXPECT_EQ(purchased.size(), 2u);

  // Equipping is a separate step that saves the id and runs the apply callback.
  skins->SetCurrentValue(Skin(1));
  EXPECT_EQ(OnDisk().currentSkin, "ninja");
  EXPECT_EQ(applied.back(), "ninja");
}

TEST_F(CustomizableControllerTest, ItemNamesLookUpTheLoweredKeyAndShowTheTextAsWritten) {
  // Without a localisation manager the lookup answers its "no locale" marker.
  EXPECT_EQ(PlayerSkinDef::GetLocalizedName("default"), "#####");
  Toolkit::LocaleDef locale;
  // The escapes are the UTF-8 bytes of an accented capital E, and they must come back unchanged.
  locale.keys = {{"skin_ninja", "NINJA \xC3\x89T\xC3\x89"}, {"weapon_blower", "Blower"}, {"weapon_bigfan", "Big Fan"}};
  auto* manager = MakeNode("Localization")->AddComponent<Toolkit::LocalizationManager>();
  manager->SetCurrentLocale(&locale);
  // The function pointer lets skins and weapons, which use different key prefixes, share one loop.
  struct Case {
    std::string (*name)(const std::string&);
    const char* id;
    const char* shown;
  };
  // The key is the prefix plus the id, lowered: "BigFan" becomes "weapon_bigfan" and finds "Big
  // Fan". "Robot" has no entry, so its lowered key comes back between hash marks.
  for (const Case c : {Case{&PlayerSkinDef::GetLocalizedName, "ninja", "NINJA \xC3\x89T\xC3\x89"},
                       Case{&WeaponDef::GetLocalizedName, "blower", "Blower"},
                       // Only ASCII capitals of the key are lowered, whatever the device's language.
                       Case{&WeaponDef::GetLocalizedName, "BigFan", "Big Fan"},
                       Case{&PlayerSkinDef::GetLocalizedName, "Robot", "#skin_robot#"}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.name(c.id), c.shown);
  }
  EXPECT_EQ(Skin(1).GetLocalizedName(), "NINJA \xC3\x89T\xC3\x89");
}

}  // namespace
