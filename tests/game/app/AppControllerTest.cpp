/*
 * Runs the application controller against a save file and follows what a launch, a won or lost
 * run, a quit, a restart and a reset do to it. The fixture builds the controllers, records the
 * application's events by name in the order they fire, and leaves the rig inactive until Launch. A
 * test then drives the run through calls such as Go, Win, GameOver and Quit, and compares the
 * record in memory, the record on disk and the event list. Launch has to come first, since the
 * saved data is loaded there.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/RunStats.h"
#include "game/actors/InputController.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/meta/MissionsController.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

class AppControllerTest : public SavedDataFixture {
 protected:
  AppControllerTest() {
    // RunStats is shared by the whole process, so it is emptied before and after each test to keep
    // counts from leaking.
    RunStats::Clear();
    meta.wheelFrequency = 5;
    Node* app = MakeAppRig(def, &meta, saved, appController, core);
    missions = app->CreateChild("Missions")->AddComponent<MissionsController>();
    appController->missionsController = missions;
    for (auto [event, name] :
         {std::pair{&appController->onGameExited, "exited"},
          std::pair{&appController->onCurrenciesChanged, "currencies"},
          std::pair{&appController->onLevelChanged, "level"}, std::pair{&appController->onLevelCleared, "cleared"},
          std::pair{&appController->onBestScoreChanged, "best"},
          std::pair{&appController->onUpgradesChanged, "upgrades"}}) {
      std::string n = name;
      event->Subscribe([this, n] { events.push_back(n); });
    }
  }
  ~AppControllerTest() override { RunStats::Clear(); }

  // Creation hooks, then the first frame.
  void Launch() {
    // The rig wakes as a whole here, so anything a test wires before Launch is in place for the
    // creation hooks.
    core->node().Parent()->SetActive(true);
    Step(1);
  }
  int64_t Count(const SavedData& r, const SavedDataTUType& t) { return r.inventory.GetCount(t); }
  // Expects the warmup state that Launch or Quit leaves behind. The score is written after Go,
  // just before the win that records it.
  void WinRun(int64_t score) {
    appController->Go();
    core->Score = score;
    core->Win();
  }

  CoreDef def;
  MetaDef meta;
  SavedDataController* saved = nullptr;
  AppController* appController = nullptr;
  CoreController* core = nullptr;
  MissionsController* missions = nullptr;
  std::vector<std::string> events;
};

TEST_F(AppControllerTest, FirstLaunchLoadsFreshRecordAndBuildsLevelZeroBehindTheMenu) {
  Launch();
  EXPECT_EQ(Application::targetFrameRate, 60);
  ASSERT_GE(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0], "[info] Loading " + dataDir.File(FILE_NAME));
  EXPECT_EQ(log.Lines()[1], "[info] Start Game");
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WARMUP);
  EXPECT_EQ(core->CurrentLevelIdx, 0);
  EXPECT_EQ(appController->GetPlayerLevel(), 0);
  EXPECT_EQ(saved->SavedData().spinWheelLeft, 0);
  // Launching raises onGameExited once, so later event lists start with "exited" unless a test
  // clears them.
  EXPECT_EQ(events, (std::vector<std::string>{"exited"}));
  EXPECT_EQ(appController->CurrentLevelsHandler.levelsHandlers.size(), 3u);
}

TEST_F(AppControllerTest, WonRunAdvancesTheLevelKeepsTheBestScoreAndIsSavedBeforeLaterListeners) {
  Launch();
  int64_t levelSeenByLaterListener = -1;
  // Subscribed after Launch, and so behind the application's own listener: reading 1 here, not 0
  // or the initial -1, shows that the level had already advanced.
  core->onGameWon.Subscribe([&] { levelSeenByLaterListener = appController->GetPlayerLevel(); });
  // The file is read back inside the event, which proves that the save comes before the
  // announcement.
  appController->onLevelCleared.Subscribe([&] { EXPECT_EQ(Count(OnDisk(), SavedDataTUType::LEVEL_IDX), 1); });
  WinRun(120);
  EXPECT_EQ(levelSeenByLaterListener, 1);
  SavedData disk = OnDisk();
  EXPECT_EQ(Count(disk, SavedDataTUType::LEVEL_IDX), 1);
  EXPECT_EQ(Count(disk, SavedDataTUType::BEST_SCORE_DEFAULT), 120);
  EXPECT_EQ(disk.spinWheelLeft, 1);
  // A win announces "best" and then "cleared", but not "level", although the stored level goes up.
  EXPECT_EQ(events, (std::vector<std::string>{"exited", "best", "cleared"}));
  EXPECT_EQ(RunStats::Get("levels_won"), 1.0);
  appController->Quit();
  EXPECT_EQ(core->CurrentLevelIdx, 1);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WARMUP);
}

TEST_F(AppControllerTest, WheelIsForcedWhenTheLevelWonCompletesAMultipleOfTheFrequency) {
  struct Case {
    int32_t frequency;
    int64_t level;
    bool forced;
  };
  // The wheel is forced when (level + 1) % frequency is 0: with frequency 5, level 4 gives 5 and
  // level 9 gives 10, but level 3 gives 4. Frequency 0 means never, and must not reach the
  // division.
  const std::vector<Case> cases = {{5, 3, false}, {5, 4, true}, {5, 9, true},  {5, 14, true},
                                   {5, 5, false}, {1, 0, true}, {0, 4, false}, {0, 0, false}};
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE("frequency " + std::to_string(c.frequency) + ", level " + std::to_string(c.level));
    meta.wheelFrequency = c.frequency;
    // Cleared each time, so that a true left by the previous case cannot pass for this one. Quit
    // then rebuilds the run at the level just set.
    appController->forceWheel = false;
    appController->SetLevel(SavedDataTUType::LEVEL_IDX, c.level);
    appController->Quit();
    WinRun(0);
    EXPECT_EQ(appController->forceWheel, c.forced);
    EXPECT_EQ(appController->GetPlayerLevel(), c.level + 1);
  }
}

TEST_F(AppControllerTest, CurrencyIsBankedWhenWonAndKeptWhenTheRunIsLost) {
  Launch();
  appController->Go();
  core->WinCurrency(30, nullptr);
  EXPECT_EQ(Count(OnDisk(), SavedDataTUType::CURRENCY), 30);
  EXPECT_EQ(events.back(), "currencies");
  core->Score = 55;
  core->GameOver();
  SavedData disk = OnDisk();
  EXPECT_EQ(Count(disk, SavedDataTUType::CURRENCY), 30);
  EXPECT_EQ(Count(disk, SavedDataTUType::BEST_SCORE_DEFAULT), 55);
  EXPECT_EQ(Count(disk, SavedDataTUType::LEVEL_IDX), 0);

  // The same score again is not a new best: nothing is stored or announced.
  appController->Restart();
  core->Score = 55;
  // Emptied after Restart, so the list holds just what GameOver raises.
  events.clear();
  std::string before = ReadFile(FILE_NAME);
  core->GameOver();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ReadFile(FILE_NAME), before);
  core->Score = 56;
  appController->RegisterBestScore();
  EXPECT_EQ(appController->GetBestScore(), 56);
  EXPECT_EQ(events, (std::vector<std::string>{"best"}));
}

TEST_F(AppControllerTest, MissionRewardsAreBankedAndAnnounced) {
  Launch();
  events.clear();
  missions->onCollectRewards.Invoke(25);
  EXPECT_EQ(Count(OnDisk(), SavedDataTUType::CURRENCY), 25);
  EXPECT_EQ(events, (std::vector<std::string>{"currencies"}));
}

TEST_F(AppControllerTest, EveryQuitRebuildsTheRunAndARequestedRestartStartsItNextFrame) {
  Launch();
  int warmups = 0;
  // Subscribed after Launch, so the two quits give 2 warmups, while "exited" is counted from the
  // launch on and gives 3.
  core->onWarmup.Subscribe([&] { ++warmups; });
  appController->Quit();
  appController->Quit();
  EXPECT_EQ(warmups, 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "exited"), 3);
  EXPECT_EQ(core->CurrentLevelIdx, 0);

  log.Clear();
  // The next frame acts on the flag and clears it: the run is rebuilt, which is the third warmup,
  // and then started without a call to Go here.
  appController->needRestart = true;
  Step(1);
  EXPECT_FALSE(appController->needRestart);
  EXPECT_EQ(warmups, 3);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_STARTED);
  EXPECT_TRUE(log.Contains("[info] Enter Game"));
}

TEST_F(AppControllerTest, ResetDataWipesProgressAndTheKeyValueStoreThenRebuildsLevelZero) {
  Launch();
  WinRun(10);
  appController->WinCurrencies(40);
  Platform::GetKeyValueStore().SetInt("consent", 1);
  events.clear();
  appController->ResetData();
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  EXPECT_FALSE(Platform::GetKeyValueStore().HasKey("consent"));
  EXPECT_EQ(events, (std::vector<std::string>{"currencies", "level", "upgrades", "exited"}));
  EXPECT_EQ(core->CurrentLevelIdx, 0);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WARMUP);
}

TEST_F(AppControllerTest, FailedSavesKeepPlayingInMemoryAndTheNextSaveWritesEverything) {
  Launch();
  // Writes fail as on a full disk until Heal. The balance of 7 lives on in memory, and the next
  // save writes the whole record, so the file ends at 7 + 1 = 8.
  storage->FailAt(StorageStep::WRITE, ENOSPC, -1);
  appController->WinCurrencies(7);
  EXPECT_EQ(ReadFile(FILE_NAME), FRESH_TEXT);
  EXPECT_EQ(saved->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 7);
  storage->Heal();
  appController->WinCurrencies(1);
  EXPECT_EQ(Count(OnDisk(), SavedDataTUType::CURRENCY), 8);
}

}  // namespace

// The input controller reads the joystick setting through the application, and its touches
// reach the level through the events the level listens to.
TEST_F(AppControllerTest, WiresTheLevelsInputToTheJoystickSettingAndTheLevel) {
  auto* settings = core->node().Parent()->AddComponent<AppSettings>();
  settings->savedDataController = saved;
  auto* input = MakeNode("Input")->AddComponent<InputController>();
  core->inputController = input;
  Launch();
  ASSERT_TRUE(input->joystickSetting);
  EXPECT_FALSE(input->joystickSetting());
  // Nothing is wired again here, so the callback has to read the setting each time it is called.
  settings->SetJoystickEnabled(true);
  EXPECT_TRUE(input->joystickSetting());

  std::vector<std::string> routed;
  // GS_WARMUP is the current state after Launch, so input events must end in its actions.
  core->GS_WARMUP.inputDownAction = [&] { routed.push_back("down"); };
  core->GS_WARMUP.inputCancelAction = [&] { routed.push_back("cancel"); };
  input->onInputDown.Invoke();
  input->CancelInput();
  EXPECT_EQ(routed, (std::vector<std::string>{"down", "cancel"}));
}
