/*
 * Runs the economy actions of AppController (buying, upgrading, free offers, weapon unlocks, idle
 * earnings) against a real SavedDataController, then compares memory with the record read back
 * from the save file. Both fixtures fill small definition tables first, build the inactive app rig
 * around them, subscribe their counters, and then activate the rig and step one frame. The rig
 * keeps pointers to those tables, so a test can change a definition later and the controllers see
 * it. A test that writes stat levels straight into the inventory calls UpdateCurrentLevelsHandler
 * afterwards, because the levels handler holds its own view of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/app/AppController.h"
#include "game/meta/IdleController.h"
#include "game/toolkit/PersitantDataUtils.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

// These are references, not copies, so nothing is read from the constants while statics are still
// being initialised, whatever the order between source files.
const SavedDataTUType& SIZE = SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL;
const SavedDataTUType& FEVER = SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY;
const SavedDataTUType& OFFLINE = SavedDataTUType::INCREMENTAL_OFFLINE_EARNING;

class EconomyActionsTest : public SavedDataFixture {
 protected:
  EconomyActionsTest() {
    // The three stats share one table: leaving level 0 costs 10 and gives the value 2.0, and
    // leaving level 1 costs 20. The expected balances and affordability in the tests rest on these
    // two prices.
    for (UpgradableSimpleFloat* table :
         {&def.playerWeaponFeverFrequencyLevels, &def.playerWeaponSizeLevels, &def.offlineEarningLevels}) {
      table->levels = {UpgradableFloat(1.0f), UpgradableFloat(2.0f)};
      table->costs = {10, 20};
      table->postCostInc = 10;
    }
    // The offline stat is left out, so it is never drawn as a free offer. Offers come out in this
    // order, which the vector comparisons below depend on.
    def.possibleFreeUpgrades = {SIZE, FEVER};
    def.chanceToGetFreeIncrementalUpgrade = 1.0f;  // every eligible stat is offered
    def.freeUpgradeMinDelay = 1.0f;
    for (auto [name, level] : {std::pair{"blower", 0}, std::pair{"tornado", 5}, std::pair{"shockwave", 10}}) {
      // The definition lives on the heap, so the raw pointer stored in meta stays valid when the
      // owning vector grows.
      auto& weapon = weapons.emplace_back(std::make_unique<WeaponDef>());
      weapon->SetIdentity(name, std::string("items/weapons/") + name);
      weapon->unlockAfterLevel = level;
      weapon->purchaseCost = level == 0 ? 0 : 1000;
      meta.weapons.push_back(weapon.get());
    }
    for (auto [name, cost] : {std::pair{"default", 0}, std::pair{"ninja", 30}}) {
      auto& skin = skins.emplace_back(std::make_unique<PlayerSkinDef>());
      skin->SetIdentity(name, std::string("items/skins/") + name);
      skin->purchaseCost = cost;
      meta.skins.push_back(skin.get());
    }
    Node* app = MakeAppRig(def, &meta, saved, appController, core);
    // Subscribed while the rig is still inactive, so events raised during activation would be
    // counted too.
    appController->onUpgradesChanged.Subscribe([this] { ++upgradesChanged; });
    app->SetActive(true);
    Step(1);
  }
  // Replaces the balance instead of adding to it, and saves at once so that later checks of the
  // file start from this amount.
  void SetCurrency(int64_t count) {
    saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, count);
    saved->SaveData();
  }
  // The main menu is shown, then the free-upgrade delay passes.
  void MenuShownThenDelay() {
    appController->resetDelayRefreshUpgrade();
    // These frames together must outlast freeUpgradeMinDelay, so a longer delay in the fixture
    // needs more steps here.
    Step(70);
  }
  // Indexes follow the order in the constructor: 0 is blower (level 0), 1 is tornado (level 5), 2
  // is shockwave (level 10).
  const WeaponDef* Weapon(int i) { return weapons[static_cast<std::size_t>(i)].get(); }

  CoreDef def;
  MetaDef meta;
  std::vector<std::unique_ptr<WeaponDef>> weapons;
  std::vector<std::unique_ptr<PlayerSkinDef>> skins;
  // MakeAppRig fills these three pointers through reference parameters. The components belong to
  // the scene's nodes, not to the fixture.
  SavedDataController* saved = nullptr;
  AppController* appController = nullptr;
  CoreController* core = nullptr;
  int upgradesChanged = 0;
};

TEST_F(EconomyActionsTest, QuitEquipsTheCurrentItemOfEveryKindForTheNextRun) {
  // Nothing has been chosen yet, so the first listed item of each kind is equipped, and the checks
  // on the file show that this default is saved as well.
  EXPECT_EQ(core->weaponDef, Weapon(0));
  EXPECT_EQ(core->playerSkinDef, skins[0].get());
  EXPECT_EQ(core->playerVictoryDef, nullptr) << "no dances listed";
  SavedData disk = OnDisk();
  EXPECT_EQ(disk.currentWeapon, "blower");
  EXPECT_EQ(disk.currentSkin, "default");

  // A skin bought and chosen in the shop is what the next run gets.
  SetCurrency(30);
  ASSERT_TRUE(appController->PlayerSkinController().Purchase(*skins[1]));
  EXPECT_EQ(OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY), 0) << "payment and unlock in one write";
  appController->PlayerSkinController().SetCurrentValue(*skins[1]);
  appController->Quit();
  EXPECT_EQ(core->playerSkinDef, skins[1].get());
  EXPECT_EQ(OnDisk().currentSkin, "ninja");
}

TEST_F(EconomyActionsTest, UpgradePaysAndRaisesTheLevelInOneWriteAndRefusesWhatItCannotDo) {
  // 25 pays the first price of 10 and leaves 15, which is short of the 20 asked for the next
  // level, so one balance covers both the accepted and the refused case.
  SetCurrency(25);
  ASSERT_TRUE(appController->Upgrade(SIZE, false));
  SavedData disk = OnDisk();
  EXPECT_EQ(disk.inventory.GetCount(SavedDataTUType::CURRENCY), 15);
  EXPECT_EQ(disk.inventory.GetCount(SIZE), 1);
  EXPECT_EQ(appController->CurrentLevelsHandler.GetLevel(SIZE)->levelIdx, 1);
  EXPECT_FLOAT_EQ(appController->CurrentLevelsHandler.GetFloatValue(SIZE), 2.0f);

  // 20 for the next level, 15 held: refused, nothing written.
  const std::string before = ReadFile(FILE_NAME);
  EXPECT_FALSE(appController->Upgrade(SIZE, false));
  EXPECT_EQ(ReadFile(FILE_NAME), before);

  struct Case {
    int32_t maxLevel;
    int64_t levelIdx;
    bool allowed;
  };
  // A cap of 5 still allows the step from 4 to 5 and refuses from 5 on, even for a level already
  // past the cap. Zero or a negative cap means no limit, so level 50 can rise although the table
  // lists only two levels.
  const Case cases[] = {{5, 4, true}, {5, 5, false}, {5, 9, false}, {0, 50, true}, {-1, 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("maxLevel " + std::to_string(c.maxLevel) + " at " + std::to_string(c.levelIdx));
    def.playerWeaponSizeLevels.maxLevel = c.maxLevel;
    saved->SavedData().inventory.SetCount(SIZE, c.levelIdx);
    // The level was written straight into the inventory, so the handler has to be refreshed before
    // it is asked about that level.
    appController->UpdateCurrentLevelsHandler();
    const BaseLevelHandler* handler = appController->CurrentLevelsHandler.GetLevel(SIZE);
    EXPECT_EQ(appController->CanUpgrade(handler, true), c.allowed);
    // A million covers the price at each of these levels, so a refusal can only come from the cap.
    SetCurrency(1'000'000);
    EXPECT_EQ(appController->Upgrade(SIZE, false), c.allowed);
    EXPECT_EQ(OnDisk().inventory.GetCount(SIZE), c.levelIdx + (c.allowed ? 1 : 0));
  }
  EXPECT_FALSE(appController->Upgrade(SavedDataTUType::CURRENCY, true)) << "no table";
}

TEST_F(EconomyActionsTest, NoFreeOfferWhileEverythingIsAffordableAndPendingOffersAreWithdrawn) {
  appController->currentFreeUpgrades = {SIZE};
  // Both offerable stats are at level 0 and cost 10, so 1000 makes each affordable and leaves
  // nothing to give away. The offer planted above must then go.
  SetCurrency(1000);
  MenuShownThenDelay();
  EXPECT_TRUE(appController->currentFreeUpgrades.empty());
  EXPECT_EQ(appController->delayRefreshUpgrade, -1.0f) << "no further draw pending";
  EXPECT_EQ(upgradesChanged, 1);
}

TEST_F(EconomyActionsTest, OffersComeAfterTheDelayAndOneFreeUpgradeEndsThemAll) {
  // The fresh record holds no currency, so neither stat can be paid for, and the chance of 1.0
  // makes the draw take both.
  MenuShownThenDelay();
  EXPECT_EQ(appController->currentFreeUpgrades, (std::vector<SavedDataTUType>{SIZE, FEVER}));
  EXPECT_TRUE(appController->IsUpgradeFree(SavedDataTUType(SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL, "x")))
      << "offers match by category";
  EXPECT_FALSE(appController->IsUpgradeFree(OFFLINE));

  // The free upgrade costs a rewarded video; the level comes when it completes.
  std::vector<bool> answers;
  // SIZE is on offer, so this goes through the video instead of the price, and the balance stays
  // at 0. The callback's answer is checked after a frame has run.
  appController->TryUpgrade(SIZE, [&](bool done) { answers.push_back(done); });
  Step(1);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(OnDisk().inventory.GetCount(SIZE), 1);
  EXPECT_EQ(OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY), 0);
  EXPECT_TRUE(appController->currentFreeUpgrades.empty()) << "both offers end";

  // A video that is not watched to the end changes nothing.
  appController->currentFreeUpgrades = {FEVER};
  platform.publisherSdk.rewardedCompletes = false;
  appController->TryUpgrade(FEVER, [&](bool done) { answers.push_back(done); });
  Step(1);
  // The list still ends in true from the first video, so finding false at the back also shows that
  // the second callback ran.
  EXPECT_EQ(answers.back(), false);
  EXPECT_EQ(OnDisk().inventory.GetCount(FEVER), 0);
}

TEST_F(EconomyActionsTest, CurrencyThatMakesAnOfferedStatAffordableWithdrawsThatOffer) {
  appController->currentFreeUpgrades = {SIZE, FEVER};
  saved->SavedData().inventory.SetCount(FEVER, 1);  // its next level costs 20
  appController->UpdateCurrentLevelsHandler();
  // With 10 in hand SIZE, at level 0, becomes affordable and loses its offer, while FEVER at level
  // 1 needs 20 and keeps it.
  appController->WinCurrencies(10);
  EXPECT_EQ(appController->currentFreeUpgrades, (std::vector<SavedDataTUType>{FEVER}));
  EXPECT_EQ(OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY), 10);
}

// The ratio is the progress from the previous unlock level to the next. Level 3 gives 3 / 5 = 0.6,
// and level 7 gives (7 - 5) / (10 - 5) = 0.4. A level that matches an unlock exactly still reports
// that weapon at 1.0, and past the last unlock there is no weapon and the ratio is 0.
TEST_F(EconomyActionsTest, ProgressTowardsTheNextWeaponUnlock) {
  struct Case {
    int64_t level;
    const WeaponDef* next;
    float ratio;
  };
  // At level 0 the first weapon unlocks at 0: no span to cover, reached rather than 0 / 0.
  const Case cases[] = {
      {3, Weapon(1), 0.6f}, {7, Weapon(2), 0.4f}, {12, nullptr, 0.0f}, {5, Weapon(1), 1.0f}, {0, Weapon(0), 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    appController->SetLevel(SavedDataTUType::LEVEL_IDX, c.level);
    auto [next, ratio] = appController->GetRatioForNextWeaponUnlock();
    EXPECT_EQ(next, c.next);
    EXPECT_FLOAT_EQ(ratio, c.ratio);
  }
}

TEST_F(EconomyActionsTest, WeaponsUnlockByLevelAndOnlyTheOneReachedExactlyIsTheReward) {
  appController->SetLevel(SavedDataTUType::LEVEL_IDX, 10);
  // Level 10 passes tornado's 5 and equals shockwave's 10. Both are unlocked by this one call, but
  // the exact match is the one returned as the reward.
  EXPECT_EQ(appController->TryUnlockWeapon(), Weapon(2));
  EXPECT_EQ(appController->lastRewardWeapon, Weapon(2));
  SavedData disk = OnDisk();
  ASSERT_EQ(disk.weaponsData.size(), 3u);
  for (const WeaponsSavedData& w : disk.weaponsData) EXPECT_TRUE(w.unlocked) << w.id;
  EXPECT_EQ(appController->TryUnlockWeapon(), nullptr) << "nothing left to unlock";
}

TEST_F(EconomyActionsTest, AWeaponWhoseLevelWasPassedUnlocksSilently) {
  // Asking for shockwave's data here creates its saved entry before tornado's, which is why
  // tornado is found at index 2 of the saved list below.
  appController->WeaponController().GetData(*Weapon(2)).unlocked = true;
  appController->SetLevel(SavedDataTUType::LEVEL_IDX, 11);
  // Level 11 is past tornado's 5 without equalling it, so the weapon is unlocked and no reward is
  // reported.
  EXPECT_EQ(appController->TryUnlockWeapon(), nullptr);
  EXPECT_EQ(appController->lastRewardWeapon, nullptr);
  EXPECT_TRUE(appController->WeaponController().IsUnlocked(std::string("tornado")));
  SavedData disk = OnDisk();
  ASSERT_EQ(disk.weaponsData.size(), 3u);
  EXPECT_EQ(disk.weaponsData[2].id, "tornado");
  EXPECT_TRUE(disk.weaponsData[2].unlocked);
}

TEST_F(EconomyActionsTest, TheWheelsDrawSkipsTheExcludedWeaponUnlessItIsTheOnlyOne) {
  // Blower is the only unlocked weapon at this point, so the exclusion gives way and it is
  // returned.
  EXPECT_EQ(appController->GetRandomUnlockedWeapon(Weapon(0)), Weapon(0));
  appController->WeaponController().GetData(*Weapon(1)).unlocked = true;
  // The draw is random, so one pass would prove little; a draw that ignored the exclusion would be
  // very unlikely to give tornado twenty times in a row.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(appController->GetRandomUnlockedWeapon(Weapon(0)), Weapon(1));
}

}  // namespace

namespace {

// Sets up idle earnings on their own: the offline stat's values serve as the hourly rate, 120 at
// level 0 and 240 at level 1. The idle controller is added and wired both ways before activation,
// so that it is configured on the first frame.
class IdleHooksTest : public SavedDataFixture {
 protected:
  IdleHooksTest() {
    def.offlineEarningLevels.levels = {UpgradableFloat(120.0f), UpgradableFloat(240.0f)};
    def.offlineEarningLevels.costs = {10};
    // The accepted absence runs from one minute to ten hours, so the two hours used in the test
    // are not cut short.
    def.minIdleDurationSeconds = 60;
    def.maxIdleDurationSeconds = 36000;
    def.idleRewardedVideoMultiplier = 3;
    Node* app = MakeAppRig(def, &meta, saved, appController, core);
    idle = app->AddComponent<IdleController>();
    idle->savedDataController = saved;
    appController->idleController = idle;
    appController->onCurrenciesChanged.Subscribe([this] { ++currencyEvents; });
    app->SetActive(true);
    Step(1);
  }

  CoreDef def;
  MetaDef meta;
  SavedDataController* saved = nullptr;
  IdleController* idle = nullptr;
  AppController* appController = nullptr;
  CoreController* core = nullptr;
  int currencyEvents = 0;
};

TEST_F(IdleHooksTest, TheRateFollowsTheOfflineStatAndADoubledCollectionIsBankedAndAnnounced) {
  ASSERT_TRUE(idle->conf.has_value()) << "configured on the first frame";
  EXPECT_FLOAT_EQ(idle->conf->rewardsPerHour, 120.0f);
  EXPECT_EQ(idle->conf->rewardedVideoMultiplier, 3);
  EXPECT_GE(saved->SavedData().lastIdleGetTime, 0) << "stamped";

  // Exactly the price of one upgrade, so the balance is back at 0 afterwards and the final total
  // consists of idle rewards alone.
  saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, 10);
  ASSERT_TRUE(appController->Upgrade(SavedDataTUType::INCREMENTAL_OFFLINE_EARNING, false));
  EXPECT_FLOAT_EQ(idle->conf->rewardsPerHour, 240.0f) << "an upgrade reconfigures idle earnings";

  // Two hours away, then the offer is doubled by a video (here tripled) and collected.
  saved->SavedData().lastIdleGetTime -= 2 * 3600 * UtcClock::TICKS_PER_SECOND;
  // Two hours at 240 per hour make 480. The real clock keeps running after the stamp was moved
  // back, so the amount may be slightly higher, hence the lower bound.
  const int64_t offered = idle->GetPendingIdleRewards().count;
  EXPECT_GE(offered, 480);
  EXPECT_TRUE(appController->CanDoubleIdle());
  std::vector<bool> answers;
  appController->DoubleIdleRewards([&](bool done) { answers.push_back(done); });
  Step(1);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  // Reset here so that only events from the collection itself are counted, not those of the
  // earlier upgrade.
  currencyEvents = 0;
  idle->ApplyPendingIdleRewards();
  SavedData disk;
  std::string error;
  ASSERT_TRUE(PersitantDataUtils::FromText(ReadFile(FILE_NAME), disk, error)) << error;
  EXPECT_EQ(disk.inventory.GetCount(SavedDataTUType::CURRENCY), offered * 3);
  EXPECT_EQ(currencyEvents, 1);
}

}  // namespace
