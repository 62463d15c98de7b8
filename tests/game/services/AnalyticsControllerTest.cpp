/*
 * Checks which analytics events and publisher SDK notifications come out of a scripted series of
 * runs. A table pairs each action with the exact events and SDK calls it should cause. The actions
 * go through the application, core and analytics controllers of one rig, and a loop runs them in
 * order and compares what each one added. The steps share that rig, so levels, inventory and
 * currency carry over from one to the next. A short separate test covers the names given to
 * upgraded stats.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ScriptedAnalytics.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/app/AppController.h"
#include "game/app/VersionUtils.h"
#include "game/services/analytics/AnalyticsController.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

// D can be any definition type with SetIdentity and a purchaseCost. The caller owns the result and
// has to keep it alive while a MetaDef lists it by raw pointer.
template <class D>
std::unique_ptr<D> Item(const std::string& name, int64_t cost) {
  auto def = std::make_unique<D>();
  def->SetIdentity(name, "items/" + name);
  def->purchaseCost = cost;
  return def;
}

// The application controller with its level controller and, on another root, the analytics
// controller, as in the main scene; the run's events are raised through the real controllers.
class AnalyticsControllerTest : public SavedDataFixture {
 protected:
  AnalyticsControllerTest() {
    // The first item of each kind is free; the second has a price and is the one a step buys
    // later.
    blower = Item<WeaponDef>("blower", 0);
    tornado = Item<WeaponDef>("tornado", 100);
    skin = Item<PlayerSkinDef>("default", 0);
    ninja = Item<PlayerSkinDef>("ninja", 50);
    spin = Item<PlayerVictoryDanceDef>("spin", 0);
    wave = Item<PlayerVictoryDanceDef>("wave", 10);
    none = Item<PetDef>("none", 0);
    puppy = Item<PetDef>("puppy", 5);
    meta.weapons = {blower.get(), tornado.get()};
    meta.skins = {skin.get(), ninja.get()};
    meta.victoryDances = {spin.get(), wave.get()};
    meta.pets = {none.get(), puppy.get()};

    // Fills in saved, appController and core, and returns the root that is activated below, once
    // everything is wired.
    Node* app = MakeAppRig(def, &meta, saved, appController, core);
    Node* services = MakeNode("Services");
    // Held inactive until analytics->app is set, so the component does not start without its
    // application controller.
    services->SetActive(false);
    analytics = services->CreateChild("Analytics")->AddComponent<AnalyticsController>();
    analytics->app = appController;
    section = MakeNode("SectionA")->AddComponent<Section>();
    // The analytics controller is created first: it still listens after the application
    // controller, because it subscribes on its first frame.
    services->SetActive(true);
    app->SetActive(true);
    // This first frame is when the analytics controller subscribes; events raised before it would
    // go unheard.
    Step(1);
  }

  // A run of the player level, playing in the section above.
  void StartRun(int64_t level) {
    appController->SetLevel(SavedDataTUType::LEVEL_IDX, level);
    // Ends whatever run the previous step left, so each call begins a new one. Quitting adds no
    // event of its own: the expected lists of the steps that call StartRun hold none for it.
    appController->Quit();
    appController->Go();
    // Set after Go, so the run plays in the known section whatever the start set up; its name
    // SectionA appears in the section and revive events.
    core->currentLevel = {section};
    core->CurrentSectionIndex = 0;
  }

  CoreDef def;
  MetaDef meta;
  // These own the items that meta lists by raw pointer.
  std::unique_ptr<WeaponDef> blower, tornado;
  std::unique_ptr<PlayerSkinDef> skin, ninja;
  std::unique_ptr<PlayerVictoryDanceDef> spin, wave;
  std::unique_ptr<PetDef> none, puppy;
  SavedDataController* saved = nullptr;
  AppController* appController = nullptr;
  CoreController* core = nullptr;
  AnalyticsController* analytics = nullptr;
  Section* section = nullptr;
};

TEST_F(AnalyticsControllerTest, EveryReportOfAScriptedRunHasItsNameAndValue) {
  // Checked before any step runs: starting the rig is enough to set the build name.
  EXPECT_EQ(platform.analytics.Build(), Toolkit::VersionUtils::GetVersionData().GetVersionName());
  // Inside this test the local type hides the fixture's Step(), and no action advances a frame. A
  // report must therefore be recorded by the time act returns.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> events;
    std::vector<std::string> sdkCalls;
  };
  // Order matters, as later entries rely on state left by earlier ones: the first starts the run
  // in which the section, revive, coins and first win steps take place.
  const std::vector<Step> steps = {
      {"start of level 6", [&] { StartRun(6); }, {"progression start level_6"}, {"NotifyGameStarted 6"}},
      {"a section of two waves of 4, all killed (the divisor counts the first wave)",
       [&] {
         // 8 killed over 4 to kill gives 2, so this ratio can exceed 1.
         core->AiToKillSection = 4;
         core->AiKilledSection = 8;
         core->onSectionCompleted.Invoke();
       },
       {"design Section_Kill_Ratio_SectionA 2"},
       {}},
      {"a section without enemies",
       [&] {
         // With nobody to kill the ratio is reported as 1, with no division by zero.
         core->AiToKillSection = 0;
         core->AiKilledSection = 0;
         core->onSectionCompleted.Invoke();
       },
       {"design Section_Kill_Ratio_SectionA 1"},
       {}},
      {"revive", [&] { core->onRevive.Invoke(); }, {"design RV:Revive:SectionA"}, {}},
      {"40 coins multiplied by 2",
       [&] {
         // The event carries the amount after multiplying, 80, not the 40 won.
         core->CurrenciesWon = 40;
         core->MultiplyCurrencies();
       },
       {"design RV:MultiplyCoins 80"},
       {}},
      {"win of level 6: 9 of 12 enemies, 1 of 4 followers; reported as 6 though the player level is now 7",
       [&] {
         core->AiToKillLevel = 12;
         core->AiKilledLevel = 9;
         core->FollowerToSave = 4;
         // Saved followers are counted through the score type: one FOLLOWER_SAVED call out of 4
         // gives 0.25, and the AI_DIE call adds nothing to that count.
         core->IncScore(10, nullptr, CoreController::ScoreType::FOLLOWER_SAVED);
         core->IncScore(10, nullptr, CoreController::ScoreType::AI_DIE);
         // Overwrites what the two IncScore calls added, so the reported score is exactly 120.
         core->Score = 120;
         core->Win();
       },
       {"progression complete level_6 120", "design Level_Kill_Ratio_6 0.75", "design Level_Save_Ratio_6 0.25"},
       {"NotifyGameFinished true 120 6"}},
      {"win of level 7 without enemies or followers: the followers of the last run are not counted again",
       [&] {
         StartRun(7);
         // Zero enemies and zero followers both give a ratio of 1.
         core->AiToKillLevel = 0;
         core->FollowerToSave = 0;
         core->Score = 5;
         core->Win();
       },
       {"progression start level_7", "progression complete level_7 5", "design Level_Kill_Ratio_7 1",
        "design Level_Save_Ratio_7 1"},
       {"NotifyGameStarted 7", "NotifyGameFinished true 5 7"}},
      {"game over in level 8",
       [&] {
         StartRun(8);
         core->Score = 30;
         // A lost run reports its score but neither the kill nor the save ratio that a win sends.
         core->GameOver();
       },
       {"progression start level_8", "progression fail level_8 30"},
       {"NotifyGameStarted 8", "NotifyGameFinished false 30 8"}},
      {"a stat upgraded to level 3",
       [&] {
         // The event passes only the stat's type; the reported 3 is the count stored in the
         // inventory here.
         saved->SavedData().inventory.SetCount(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL, 3);
         appController->onUpgradeStat.Invoke(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL);
       },
       {"design UpgradeStat:INCREMENTAL_WEAPON_SIZE_LEVEL 3"},
       {}},
      {"purchases of a weapon, a skin, a dance and a pet (pets are not reported)",
       [&] {
         // Enough for all four prices, 100 + 50 + 10 + 5 = 165. Winning the currency adds no
         // event.
         appController->WinCurrencies(1000);
         EXPECT_TRUE(appController->WeaponController().Purchase(*tornado));
         EXPECT_TRUE(appController->PlayerSkinController().Purchase(*ninja));
         EXPECT_TRUE(appController->VictoryDanceController().Purchase(*wave));
         // The purchase itself must succeed, so the absence of a pet event cannot come from a
         // refused purchase.
         EXPECT_TRUE(appController->PetController().Purchase(*puppy));
       },
       {"design Purchase:Weapon:tornado", "design Purchase:Skin:ninja", "design Purchase:Dance:wave"},
       {}},
      {"weapon wheel respin", [&] { analytics->OnRvSpinWheel(); }, {"design RV:WeaponWheelRvRespin"}, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    platform.analytics.Clear();
    // The SDK's call list is not cleared between steps; remembering its length lets the loop below
    // read only the calls of this step.
    const std::size_t sdkBefore = platform.publisherSdk.Calls().size();
    step.act();
    // Compares the whole list, so an extra, missing or reordered event fails as well.
    EXPECT_EQ(platform.analytics.Events(), step.events);
    std::vector<std::string> sdkCalls;
    for (std::size_t i = sdkBefore; i < platform.publisherSdk.Calls().size(); ++i) {
      const std::string& call = platform.publisherSdk.Calls()[i];
      // rfind with position 0 tests for the prefix. Only game start and finish notices matter
      // here, so NotifyGameInteractable and all other SDK calls are dropped.
      if (call.rfind("NotifyGame", 0) == 0 && call != "NotifyGameInteractable") sdkCalls.push_back(call);
    }
    EXPECT_EQ(sdkCalls, step.sdkCalls);
  }
}

TEST(AnalyticsStatName, EveryStatIsNamedByItsCategory) {
  // Needs no rig, since StatName is called on the class. The same text forms the end of the
  // UpgradeStat event in the scripted test.
  EXPECT_EQ(AnalyticsController::StatName(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL),
            "INCREMENTAL_WEAPON_SIZE_LEVEL");
  EXPECT_EQ(AnalyticsController::StatName(SavedDataTUType::INCREMENTAL_OFFLINE_EARNING), "INCREMENTAL_OFFLINE_EARNING");
  EXPECT_EQ(AnalyticsController::StatName(SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY),
            "INCREMENTAL_WEAPON_FEVER_FREQUENCY");
}

}  // namespace
