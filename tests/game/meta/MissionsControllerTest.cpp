/*
 * Drives the missions controller through the events of a game and checks the batch of missions it
 * keeps in the saved record. The fixture puts it beside the application and level controllers,
 * with missions defined in code, a clock set by hand and a scripted advertising SDK. A test
 * usually calls Define, then Launch, which draws the first batch, and then fires level events that
 * raise progress until missions complete and can be claimed. Several tests also read the file or
 * the log, because saving and warnings are part of the behaviour. The last test covers listeners
 * that replace the batch while the controller is still walking it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/app/AppController.h"
#include "game/level/SectionMarkers.h"
#include "game/meta/MissionsController.h"
#include "game/meta/UtcClock.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/toolkit/LocalizationManager.h"
#include "tests/game/app/SavedDataFixture.h"
#include "tests/game/meta/MissionsInCode.h"

namespace {

class ManualClock : public UtcClock {
 public:
  int64_t NowTicks() const override { return now; }
  int64_t now = 638'000'000'000'000'000;
};

// The missions controller next to the application and level controllers, as in the main
// scene, over missions made in code; Launch runs the creation hooks and the first frame.
class MissionsTest : public SavedDataFixture {
 protected:
  MissionsTest() {
    // The rig fills in the saved data, application and level controllers. The node is switched on
    // later, in Launch, which leaves room to finish the wiring below and to define missions first.
    app = MakeAppRig(coreDef, &meta, saved, appController, core);
    missions = app->CreateChild("Missions")->AddComponent<MissionsController>();
    missions->missionsDef = &def;
    missions->savedDataController = saved;
    missions->SetClock(clock);
    // The link is needed in this direction too, so that the application controller can reach the
    // missions.
    appController->missionsController = missions;
    // One entry is added for each claim that announces a total, including a total of 0.
    missions->onCollectRewards.Subscribe([this](int32_t total) { collected.push_back(total); });
    missions->onMissionComplete.Subscribe([this](const MissionDefData& p) { completed.push_back(p.missionDef->Id()); });
  }

  // Missions are appended to those already defined, so a test that defines a second set must clear
  // both lists first. An outline gives the id, type, id the goal refers to, goal quantity, reward
  // and, if needed, an unlock condition.
  void Define(const std::vector<MissionOutline>& outlines, int32_t batchCount) {
    AddMissions(def, owned, outlines);
    def.missionBatchCount = batchCount;
    // The fraction is there on purpose: the controller should treat this as 3600 seconds.
    def.missionDurationsSeconds = 3600.9f;
  }
  // Call this after Define and after filling the meta lists, because the first batch is drawn here
  // from whatever is configured by then.
  void Launch() {
    app->SetActive(true);
    Step(1);
  }
  // The result refers into the live batch and goes stale once a new batch is drawn, so tests look
  // the record up again instead of keeping it.
  MissionSavedData& Record(const std::string& id) {
    auto& batch = missions->GetCurrentMissionsData();
    auto it = std::find_if(batch.begin(), batch.end(), [&](const MissionSavedData& r) { return r.missionId == id; });
    EXPECT_NE(it, batch.end()) << id << " is not in the batch";
    return *it;
  }
  int64_t Currency() { return saved->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY); }
  std::vector<std::string> LinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines()) {
      if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
  }

  ManualClock clock;
  CoreDef coreDef;
  MetaDef meta;
  MissionsDef def;
  std::vector<std::unique_ptr<MissionDef>> owned;
  Node* app = nullptr;
  SavedDataController* saved = nullptr;
  AppController* appController = nullptr;
  CoreController* core = nullptr;
  MissionsController* missions = nullptr;
  std::vector<int32_t> collected;
  std::vector<std::string> completed;
};

// Missions carrying this condition stay out of the draw until the player reaches level 5.
const MissionUnlockCondition MIN_LEVEL_5{MissionUnlockType::MIN_LEVEL, "", 5};

TEST_F(MissionsTest, FirstLaunchDrawsABatchOfDistinctFreshMissionsDatedNow) {
  // Four missions qualify for three places. Which three are drawn is left open, so the test checks
  // that they are distinct and fresh, and that "Late" is absent.
  Define({{"A", MissionType::PUSH_X_ENEMIES, "", 3, 10},
          {"B", MissionType::CLEAR_X_SECTIONS, "", 3, 10},
          {"C", MissionType::USE_X_TRAPS, "", 3, 10},
          {"D", MissionType::COMPLETE_X_LEVELS, "", 3, 10},
          {"Late", MissionType::COMPLETE_X_LEVELS, "", 3, 10, MIN_LEVEL_5}},
         3);
  int updates = 0;
  // Subscribed before Launch so that the announcement of the very first draw is counted.
  missions->onMissionsUpdate.Subscribe([&] { ++updates; });
  Launch();
  const MissionsSavedData& state = saved->SavedData().currentMissions;
  ASSERT_EQ(state.currentMissionBatch.size(), 3u);
  std::set<std::string> ids;
  for (const MissionSavedData& r : state.currentMissionBatch) {
    ids.insert(r.missionId);
    EXPECT_EQ(r.progress, 0);
    EXPECT_FALSE(r.complete);
    EXPECT_FALSE(r.rewardsTaken);
    EXPECT_NE(r.missionId, "Late");  // player level 0
  }
  EXPECT_EQ(ids.size(), 3u);
  // The clock has not moved since the draw, so the stamp can be compared exactly.
  EXPECT_EQ(state.missionBatchStartDate, clock.now);
  EXPECT_FALSE(state.batchSeen);
  EXPECT_TRUE(missions->CurrentBatchIsNew());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(LinesWith("New mission : ").size(), 3u);
  EXPECT_NE(ReadFile(FILE_NAME).find("\"missionBatchStartDate\":" + std::to_string(clock.now)), std::string::npos);
  // Whole seconds of the duration count.
  EXPECT_EQ(missions->GetBatchRemainingDuration(), 3600 * UtcClock::TICKS_PER_SECOND);
  // Marking the batch as seen also saves it, so the player is not told again about the same batch
  // after a restart.
  missions->BatchSeen();
  EXPECT_FALSE(missions->CurrentBatchIsNew());
  EXPECT_NE(ReadFile(FILE_NAME).find("\"batchSeen\":true"), std::string::npos);
}

TEST_F(MissionsTest, UnlockConditionsFollowTheItemsAndThePlayerLevel) {
  // The blower and the default skin cost nothing and so count as owned, while the tornado and the
  // ninja skin must be bought first.
  auto free = std::make_unique<WeaponDef>(), priced = std::make_unique<WeaponDef>();
  free->SetIdentity("blower", "items/blower");
  priced->SetIdentity("tornado", "items/tornado");
  priced->purchaseCost = 100;
  auto skin = std::make_unique<PlayerSkinDef>(), ninja = std::make_unique<PlayerSkinDef>();
  skin->SetIdentity("default", "items/default");
  ninja->SetIdentity("ninja", "items/ninja");
  ninja->purchaseCost = 50;
  meta.weapons = {free.get(), priced.get()};
  meta.skins = {skin.get(), ninja.get()};
  Define({{"A", MissionType::PUSH_X_ENEMIES, "", 3, 10}}, 1);
  Launch();
  struct Case {
    MissionUnlockCondition condition;
    bool unlocked;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.condition.unlockType));
      SCOPED_TRACE(c.condition.unlockId + " " + std::to_string(c.condition.unlockQty));
      EXPECT_EQ(missions->IsMissionUnlocked(c.condition), c.unlocked);
    }
  };
  appController->SetLevel(SavedDataTUType::LEVEL_IDX, 4);
  // The minimum level is inclusive: at level 4 a condition of 4 passes and one of 5 does not. An
  // id that names no weapon counts as locked, and so does a condition type outside the
  // enumeration.
  check({{{MissionUnlockType::UNLOCKED, "", 0}, true},
         {{MissionUnlockType::MIN_LEVEL, "", 5}, false},
         {{MissionUnlockType::MIN_LEVEL, "", 4}, true},
         {{MissionUnlockType::WEAPON_UNLOCKED, "blower", 0}, true},
         {{MissionUnlockType::WEAPON_UNLOCKED, "tornado", 0}, false},
         {{MissionUnlockType::WEAPON_UNLOCKED, "nothing", 0}, false},
         {{MissionUnlockType::CHARACTER_UNLOCKED, "ninja", 0}, false},
         {{static_cast<MissionUnlockType>(7), "", 0}, false}});
  // Enough for both purchases, 100 for the tornado and 50 for the ninja skin.
  appController->WinCurrencies(500);
  ASSERT_TRUE(appController->WeaponController().Purchase(*priced));
  ASSERT_TRUE(appController->PlayerSkinController().Purchase(*ninja));
  appController->SetLevel(SavedDataTUType::LEVEL_IDX, 5);
  check({{{MissionUnlockType::MIN_LEVEL, "", 5}, true},
         {{MissionUnlockType::WEAPON_UNLOCKED, "tornado", 0}, true},
         {{MissionUnlockType::CHARACTER_UNLOCKED, "ninja", 0}, true}});
}

TEST_F(MissionsTest, TooFewMissionsWarnAndGiveASmallerBatchAndNoneLeavesItEmptyUntilOneUnlocks) {
  // Five are asked for, but "Late" needs level 5, so two remain. The controller does not repeat a
  // mission to fill the batch.
  Define({{"A", MissionType::PUSH_X_ENEMIES, "", 3, 10},
          {"B", MissionType::CLEAR_X_SECTIONS, "", 3, 10},
          {"Late", MissionType::USE_X_TRAPS, "", 3, 10, MIN_LEVEL_5}},
         5);
  Launch();
  EXPECT_EQ(missions->GetCurrentMissionsData().size(), 2u);
  EXPECT_EQ(LinesWith("Not enough"),
            std::vector<std::string>{"[warning] Not enough different mission to get 5 new mission. (Only 2 valid)"});

  // The braces copy the pointer before the list is replaced, so reading from the list being
  // assigned is fine.
  def.allMissions = {def.allMissions[2]};  // only the level-5 mission is left
  missions->DrawNewMissionsBatch();
  // With nothing to draw the old batch is dropped rather than kept.
  EXPECT_TRUE(saved->SavedData().currentMissions.currentMissionBatch.empty());
  appController->SetLevel(SavedDataTUType::LEVEL_IDX, 5);
  // The next access draws again.
  ASSERT_EQ(missions->GetCurrentMissionsData().size(), 1u);
  EXPECT_EQ(missions->GetCurrentMissionsData()[0].missionId, "Late");
}

TEST_F(MissionsTest, AKillCompletesAMissionOnceAndLaterKillsLeaveItAtItsGoal) {
  Define({{"Push3", MissionType::PUSH_X_ENEMIES, "", 3, 10},
          {"Currency", MissionType::WIN_X_CURRENCIES_INGAME, "", 100, 10}},
         2);
  Launch();
  missions->CountEnemyKilled("Runner");
  missions->CountEnemyKilled("Runner");
  EXPECT_EQ(Record("Push3").progress, 2);
  EXPECT_FALSE(Record("Push3").complete);
  // Clears the lines of the launch and the first two kills, so the whole log can be compared with
  // what the third kill writes.
  log.Clear();
  missions->CountEnemyKilled("Runner");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"[info] Mission Push3 new progres : 3/3", "[info] Mission Push3 complete"}));
  // A completed mission ignores further events, so the fourth kill leaves progress at 3.
  missions->CountEnemyKilled("Runner");
  EXPECT_EQ(Record("Push3").progress, 3);
  EXPECT_TRUE(Record("Push3").complete);
  EXPECT_TRUE(missions->HasAnyMissionComplete());
  // Progress is not clamped to the goal.
  core->WinCurrency(150, nullptr);
  // The event that reaches the goal counts in full, so 150 against a goal of 100 is stored as 150.
  // It is later events that are ignored.
  EXPECT_EQ(Record("Currency").progress, 150);
  // Each mission is announced once, although "Push3" received a kill after it was done.
  EXPECT_EQ(completed, (std::vector<std::string>{"Push3", "Currency"}));
  // Searching for the whole record as text also fixes the order of its fields in the file.
  EXPECT_NE(ReadFile(FILE_NAME).find(R"({"missionId":"Push3","progress":3,"complete":true,"rewardsTaken":false})"),
            std::string::npos);
}

TEST_F(MissionsTest, SpecificEnemiesCountOnlyByTheirTemplateNameAndAlsoCountAsEnemies) {
  Define({{"Brutes", MissionType::PUSH_X_SPECIFIC_ENEMIES, "Brute", 2, 10},
          {"Any", MissionType::PUSH_X_ENEMIES, "", 10, 10}},
         2);
  Launch();
  missions->CountEnemyKilled("Runner");
  missions->CountEnemyKilled("brute");  // names compare exactly
  EXPECT_EQ(Record("Brutes").progress, 0);
  missions->CountEnemyKilled("Brute");
  EXPECT_EQ(Record("Brutes").progress, 1);
  // The three kills all count here, whatever the name, while "Brutes" took just the exact match.
  EXPECT_EQ(Record("Any").progress, 3);
}

TEST_F(MissionsTest, EachLevelEventCountsForItsMissionType) {
  auto blower = std::make_unique<WeaponDef>(), tornado = std::make_unique<WeaponDef>();
  blower->SetIdentity("blower", "items/blower");
  tornado->SetIdentity("tornado", "items/tornado");
  auto ninja = std::make_unique<PlayerSkinDef>();
  ninja->SetIdentity("ninja", "items/ninja");
  // Nothing is equipped and these items are free, so the first of each list becomes the current
  // one: the blower and the ninja skin. The two "With" missions and "AsNinja" depend on that.
  meta.weapons = {blower.get(), tornado.get()};
  meta.skins = {ninja.get()};
  // The batch is as large as the list, so each mission is drawn whatever the draw prefers. The
  // goals of 99 keep them all open, so no completion interferes with the counts.
  Define({{"Kills", MissionType::PUSH_X_ENEMIES, "", 99, 1},
          {"Coins", MissionType::WIN_X_CURRENCIES_INGAME, "", 99, 1},
          {"SizeUps", MissionType::GET_X_WEAPON_UPGRADE, "", 99, 1},
          {"Traps", MissionType::USE_X_TRAPS, "", 99, 1},
          {"Sections", MissionType::CLEAR_X_SECTIONS, "", 99, 1},
          {"Levels", MissionType::COMPLETE_X_LEVELS, "", 99, 1},
          {"Bosses", MissionType::COMPLETE_X_BOSS_LEVELS, "", 99, 1},
          {"WithBlower", MissionType::COMPLETE_X_LEVEL_WITH_WEAPON, "blower", 99, 1},
          {"WithTornado", MissionType::COMPLETE_X_LEVEL_WITH_WEAPON, "tornado", 99, 1},
          {"AsNinja", MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER, "ninja", 99, 1}},
         10);
  Launch();
  // A kill reported without an enemy object still counts as a kill, though it has no name to
  // match.
  core->onAiKilled.Invoke(nullptr);
  core->WinCurrency(25, nullptr);
  core->onWeaponSizeUp.Invoke();
  core->onTriggerTrap.Invoke();
  core->onSectionCleaned.Invoke();
  appController->Go();
  core->Win();  // no section with waves in this run: not a boss level
  struct Case {
    const char* id;
    int32_t progress;
  };
  // Currency counts by amount, so one event of 25 gives 25, while the other events count one each.
  // "WithTornado" stays at 0 because the blower was in use.
  for (const Case& c : std::vector<Case>{{"Kills", 1},
                                         {"Coins", 25},
                                         {"SizeUps", 1},
                                         {"Traps", 1},
                                         {"Sections", 1},
                                         {"Levels", 1},
                                         {"Bosses", 0},
                                         {"WithBlower", 1},
                                         {"WithTornado", 0},
                                         {"AsNinja", 1}}) {
    EXPECT_EQ(Record(c.id).progress, c.progress) << c.id;
  }
  // A level whose last section has enemy waves is a boss level.
  appController->Quit();
  appController->Go();
  // This section, with one wave, becomes the whole level below. At index 0 it is therefore also
  // the last section, which is what decides whether the win counts as a boss level.
  Section* boss = MakeNode("Boss")->AddComponent<Section>();
  boss->waves = {boss->node().CreateChild("Wave0")->AddComponent<AIWaveCont>()};
  core->currentLevel = {boss};
  core->CurrentSectionIndex = 0;
  core->Win();
  // A boss level counts for both missions: the second win takes "Levels" to 2 and "Bosses" to 1.
  EXPECT_EQ(Record("Levels").progress, 2);
  EXPECT_EQ(Record("Bosses").progress, 1);
}

TEST_F(MissionsTest, AClaimWithTheVideoPaysTheMultipliedTotalThroughTheAppAndASecondClaimPaysNothing) {
  // Two missions finish on their first event. "Open" stays unfinished, and its reward of 1000
  // would stand out if a claim counted it by mistake.
  Define({{"Twenty", MissionType::CLEAR_X_SECTIONS, "", 1, 20},
          {"Thirty", MissionType::USE_X_TRAPS, "", 1, 30},
          {"Open", MissionType::PUSH_X_ENEMIES, "", 5, 1000}},
         3);
  Launch();
  core->onSectionCleaned.Invoke();
  core->onTriggerTrap.Invoke();
  // The finished missions are worth 20 + 30 = 50, and the video multiplies that by 2.
  EXPECT_EQ(missions->GetPendingRewardCount(false), 50);
  EXPECT_EQ(missions->GetPendingRewardCount(true), 100);
  // Read after the missions complete, so a payment made on completion instead of on the claim
  // would make the later sums fail.
  const int64_t before = Currency();
  platform.publisherSdk.rewardedAvailable = true;
  platform.publisherSdk.rewardedCompletes = true;
  // The claim sits in the callback and depends on the video having been watched to the end, so
  // nothing is paid before the frames below deliver the result.
  PublisherSdkHelpers::ShowRewardedVideo([&](bool watched) {
    if (watched) missions->ClaimAllRewards(true);
  });
  Step(2);  // the SDK's completion arrives on a frame
  EXPECT_EQ(collected, std::vector<int32_t>{100});
  EXPECT_EQ(Currency(), before + 100);
  EXPECT_TRUE(Record("Twenty").rewardsTaken);
  EXPECT_TRUE(Record("Thirty").rewardsTaken);
  EXPECT_FALSE(Record("Open").rewardsTaken);
  EXPECT_FALSE(missions->HasAnyMissionComplete());
  missions->ClaimAllRewards(true);
  // The second claim still announces a total, but it is 0 because the rewards are already marked
  // as taken.
  EXPECT_EQ(collected, (std::vector<int32_t>{100, 0}));
  EXPECT_EQ(Currency(), before + 100);
}

TEST_F(MissionsTest, AnExpiredBatchPaysItsPendingRewardUnmultipliedWhileANewBatchByVideoLosesIt) {
  // With one mission and a batch of one, each redraw picks "Done" again, so a new batch shows as a
  // reset record and not as a different id.
  Define({{"Done", MissionType::CLEAR_X_SECTIONS, "", 1, 40}}, 1);
  Launch();
  core->onSectionCleaned.Invoke();
  // One second before the end: the check must neither pay nor redraw.
  clock.now += 3599 * UtcClock::TICKS_PER_SECOND;
  missions->CheckNewBatch();
  EXPECT_TRUE(collected.empty());
  EXPECT_TRUE(Record("Done").complete);

  clock.now += UtcClock::TICKS_PER_SECOND;  // exactly the whole seconds of the duration
  const int64_t before = Currency();
  missions->CheckNewBatch();
  // The pending reward is paid before the batch is replaced, and at its plain value of 40, since
  // no video was watched.
  EXPECT_EQ(collected, std::vector<int32_t>{40});
  EXPECT_EQ(Currency(), before + 40);
  EXPECT_FALSE(Record("Done").complete);  // the new batch's record
  EXPECT_EQ(saved->SavedData().currentMissions.missionBatchStartDate, clock.now);

  core->onSectionCleaned.Invoke();
  // Drawing directly skips the payment that CheckNewBatch makes, so the 40 completed just above is
  // gone. Code that wants it paid must claim before drawing.
  missions->DrawNewMissionsBatch();
  EXPECT_EQ(collected, std::vector<int32_t>{40});
  EXPECT_EQ(Currency(), before + 40);
  EXPECT_EQ(Record("Done").progress, 0);
}

// Stamps come from the saved file and durations from the configuration, so extreme values can
// reach the arithmetic. Results must stop at the ends of the integer range, because signed
// overflow is undefined behaviour. The batch is written by hand here, without Launch.
TEST_F(MissionsTest, StampsAndCountsAtTheEndsOfTheirRangeSaturate) {
  constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
  constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
  // In the first row, start plus duration stops at MAX, leaving MAX - now. In the second, MIN + 5
  // plus an hour less now falls below the range and stops at MIN. In the last, the duration itself
  // is limited to the whole seconds that fit into 64 bits of ticks, so the result is a little
  // above MIN.
  struct Case {
    int64_t start;
    float durationSeconds;
    int64_t remaining;
    bool redrawn;
  } cases[] = {
      {MAX - 5, 3600.9f, MAX - clock.now, false},   // the end of the batch is past the largest stamp
      {MIN + 5, 3600.9f, MIN, true},                // long expired
      {clock.now, 1e30f, MAX - clock.now, false},   // a duration beyond any stamp
      {clock.now, -1e30f, -(MAX / UtcClock::TICKS_PER_SECOND) * UtcClock::TICKS_PER_SECOND, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.durationSeconds) + " s");
    // Define appends, so the previous case has to go. The list of pointers is cleared before the
    // missions it points to are destroyed.
    def.allMissions.clear();
    owned.clear();
    // The goal is the largest 32-bit count, so a record at one less than that is still open.
    Define({{"Coins", MissionType::WIN_X_CURRENCIES_INGAME, "", std::numeric_limits<int32_t>::max(), 10}}, 1);
    def.missionDurationsSeconds = c.durationSeconds;
    // Refers to the batch state itself and not to its records, so it stays usable when
    // CheckNewBatch replaces them.
    auto& state = saved->SavedData().currentMissions;
    state.missionBatchStartDate = c.start;
    state.currentMissionBatch = {{"Coins", std::numeric_limits<int32_t>::max() - 1, false, false}};
    // Asked before CheckNewBatch, since a redraw would restamp the batch and change the answer.
    EXPECT_EQ(missions->GetBatchRemainingDuration(), c.remaining);
    missions->CheckNewBatch();
    EXPECT_EQ(state.missionBatchStartDate, c.redrawn ? clock.now : c.start);
  }
  // Progress stops at the largest count and completes the mission.
  Record("Coins").progress = std::numeric_limits<int32_t>::max() - 1;
  // One below the maximum plus 100 would wrap to a negative number. Stopping at the maximum also
  // reaches the goal, so the mission completes.
  missions->IncrementCondition(MissionType::WIN_X_CURRENCIES_INGAME, 100, "");
  EXPECT_EQ(Record("Coins").progress, std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(Record("Coins").complete);
}

TEST_F(MissionsTest, MissionsGoneFromTheConfigurationAreDroppedAtSetUpAndSkippedLater) {
  Define({{"Kept", MissionType::PUSH_X_ENEMIES, "", 5, 10}}, 1);
  // Written before Launch so that set-up finds it. The stamp of 1 lies far in the past, yet "Kept"
  // still has progress 2 below, so neither launching nor reading the records redraws an expired
  // batch. That is left to CheckNewBatch.
  WriteFile(FILE_NAME, R"({"currentMissions":{"missionBatchStartDate":1,"currentMissionBatch":[)"
                       R"({"missionId":"Gone","progress":1},{"missionId":"Kept","progress":2}],"batchSeen":true}})");
  Launch();
  EXPECT_EQ(
      LinesWith("Sanitizing"),
      std::vector<std::string>{"[warning] Sanitizing missions : Mission Gone does not exist anymore. Removing. "});
  ASSERT_EQ(missions->GetCurrentMissionsData().size(), 1u);
  EXPECT_EQ(Record("Kept").progress, 2);
  // The cleaned batch is saved at once, so the same warning does not return at the next start.
  EXPECT_EQ(ReadFile(FILE_NAME).find("Gone"), std::string::npos);

  // Added after set-up, when the clean-up has already run. The record is complete and unclaimed,
  // so it would look payable if the controller did not need the definition to know its reward.
  missions->GetCurrentMissionsData().push_back({"Removed", 0, true, false});
  log.Clear();
  EXPECT_EQ(missions->GetCurrentMissionsDataWithDef().size(), 1u);
  EXPECT_EQ(missions->GetPendingRewardCount(false), 0);
  EXPECT_EQ(log.Lines()[0], "[warning] Mission Removed does not exist anymore. Ignoreing.");
}

TEST_F(MissionsTest, DescriptionsFillTheLocalisedTextOfTheirType) {
  Toolkit::LocaleDef locale;
  // The first placeholder takes the goal quantity and the second the localised name of the enemy,
  // weapon or skin.
  locale.keys = {{"mission_obj_push", "Push {0} enemies"},
                 {"mission_obj_push_specific", "Push {0} {1}"},
                 {"mission_complete_level", "Complete {0} levels"},
                 {"mission_complete_level_weapon", "Complete {0} levels with the {1}"},
                 {"mission_complete_level_character", "Complete {0} levels as {1}"},
                 {"mission_use_trap", "Trigger {0} traps"},
                 {"enemy_brute", "brutes"},
                 {"weapon_tornado", "Tornado"},
                 {"skin_ninja", "Ninja"}};
  Node* node = MakeNode("Localization");
  // Kept off while the component is configured, so that its start-up hooks already see autoSetLang
  // turned off and do not pick a locale themselves.
  node->SetActive(false);
  auto* localization = node->AddComponent<Toolkit::LocalizationManager>();
  localization->autoSetLang = false;
  node->SetActive(true);
  localization->SetCurrentLocale(&locale);
  // Launch is not needed, since descriptions come from the definitions alone. "Brute" and
  // "Tornado" are capitalised here while the locale keys are lower case, so the lookup has to
  // lower them.
  Define({{"Push", MissionType::PUSH_X_ENEMIES, "", 20, 1},
          {"Brutes", MissionType::PUSH_X_SPECIFIC_ENEMIES, "Brute", 5, 1},
          {"Levels", MissionType::COMPLETE_X_LEVELS, "", 3, 1},
          {"Tornado", MissionType::COMPLETE_X_LEVEL_WITH_WEAPON, "Tornado", 2, 1},
          {"Ninja", MissionType::COMPLETE_X_LEVEL_WITH_CHARACTER, "ninja", 4, 1},
          {"Traps", MissionType::USE_X_TRAPS, "", 1, 1},
          {"Odd", static_cast<MissionType>(42), "", 1, 1}},
         1);
  // The last mission has a type outside the enumeration, and its description falls back to the
  // mission id.
  const std::vector<std::string> expected = {"Push 20 enemies",
                                             "Push 5 brutes",
                                             "Complete 3 levels",
                                             "Complete 2 levels with the Tornado",
                                             "Complete 4 levels as Ninja",
                                             "Trigger 1 traps",
                                             "Odd"};
  // The definitions were appended in the order of the outlines, so index i matches the expected
  // text i.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(owned[i]->GetDescription(), expected[i]);
}

// Listeners get pairs that point into the batch: one that replaces the batch mid-walk must
// not have the rest of the walk written into (or read from) the new batch's records.
TEST_F(MissionsTest, AListenerDrawingANewBatchDuringAWalkLeavesTheNewRecordsUntouched) {
  // Both push missions react to the same kill, so one event walks over two records and a listener
  // can step in between them.
  Define({{"One", MissionType::PUSH_X_ENEMIES, "", 1, 10},
          {"Five", MissionType::PUSH_X_ENEMIES, "", 5, 20},
          {"Traps", MissionType::USE_X_TRAPS, "", 1, 40}},
         2);
  Launch();
  // Sets the batch directly so that the test does not depend on which two of the three missions
  // were drawn.
  auto startWithOneThenFive = [this] {
    missions->GetCurrentMissionsData() = {MissionSavedData{"One"}, MissionSavedData{"Five"}};
  };
  // After a redraw the new records must look freshly drawn, so any progress, completion or taken
  // mark would have leaked from the interrupted walk.
  auto untouched = [this] {
    for (const MissionSavedData& r : missions->GetCurrentMissionsData()) {
      EXPECT_EQ(r.progress, 0) << r.missionId;
      EXPECT_FALSE(r.complete) << r.missionId;
      EXPECT_FALSE(r.rewardsTaken) << r.missionId;
    }
  };
  bool redraw = false;
  auto redrawOnce = [&](const MissionDefData&) {
    if (!redraw) return;
    // Cleared before drawing, so an announcement made during the redraw cannot start another one.
    // The test arms the flag just before the event it is interested in.
    redraw = false;
    missions->DrawNewMissionsBatch();
  };
  missions->onMissionComplete.Subscribe(redrawOnce);
  startWithOneThenFive();
  redraw = true;
  missions->CountEnemyKilled("Runner");  // completes One, whose listener redraws before Five counts
  untouched();

  missions->onMissionComplete.UnsubscribeAll();
  // Now the progress announcement triggers the redraw. The amount of 9 is enough for both goals,
  // so a walk that carried on would have completions to write into the wrong batch as well.
  missions->onMissionProgress.Subscribe(redrawOnce);
  startWithOneThenFive();
  redraw = true;
  missions->IncrementCondition(MissionType::PUSH_X_ENEMIES, 9, "");
  untouched();

  // A claim whose first listener draws a bigger batch (the records move): what was marked
  // taken is paid, nothing of the new batch.
  startWithOneThenFive();
  missions->IncrementCondition(MissionType::PUSH_X_ENEMIES, 9, "");
  // The 9 pushes finish both missions, whose goals are 1 and 5, so 10 + 20 is waiting.
  ASSERT_EQ(missions->GetPendingRewardCount(false), 30);
  missions->onMissionProgress.UnsubscribeAll();
  missions->onMissionProgress.Subscribe([this](const MissionDefData&) {
    // The batch size doubles as the flag that this listener has already run, which limits it to
    // one redraw.
    if (def.missionBatchCount == 3) return;
    def.missionBatchCount = 3;
    missions->DrawNewMissionsBatch();
  });
  collected.clear();
  missions->ClaimAllRewards(false);
  // "One" was marked as taken before its announcement replaced the batch, so its 10 is paid. The
  // walk ends there, and the 20 of "Five" goes with the old batch.
  EXPECT_EQ(collected, std::vector<int32_t>{10});
  // Three records where there were two: the vector had to grow, so a reference kept from before
  // the redraw would no longer be valid.
  EXPECT_EQ(missions->GetCurrentMissionsData().size(), 3u);
  untouched();
}

}  // namespace
