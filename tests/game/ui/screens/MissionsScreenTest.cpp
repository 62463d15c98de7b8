// The missions list, its slots, the completion banner and the main menu's missions button,
// on the shipped scene over a missions configuration made in the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/MissionsController.h"
#include "game/meta/UtcClock.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UIMissionNotification.h"
#include "game/ui/screens/UIMissionsList.h"
#include "game/ui/screens/ScreenTexts.h"
#include "tests/game/app/ShippedGameSession.h"
#include "tests/game/meta/MissionsInCode.h"

namespace {

// Checks the missions screens against a batch of missions that each test writes itself, with a
// clock that moves only when a test moves it. Use() hands the configuration and the clock to the
// session's missions controller and draws a batch; it has to run before a test completes missions
// or opens the list. Progress is then reported to the controller, and the tests read the result
// from the list's slots and buttons, the menu's badge, the banner and the saved currency. Stepping
// frames runs animations and screen updates but leaves the missions clock where it is.
class ManualClock : public UtcClock {
 public:
  int64_t NowTicks() const override { return now; }
  // In ticks, like the saved batch start date, so tests advance it by multiples of SECOND.
  int64_t now = 638'000'000'000'000'000;
};

constexpr int64_t SECOND = UtcClock::TICKS_PER_SECOND;


class MissionsScreenTest : public ::testing::Test {
 protected:
  MissionsScreenTest()
      : menu(game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true)),
        list(game.run->scene.Root().GetComponentInChildren<UIMissionsList>(true)),
        banner(game.run->scene.Root().GetComponentInChildren<UIMissionNotification>(true)),
        missions(game.app->missionsController.Get()) {
    Step(20);  // the popups hidden at creation play their hide clip first
  }

  // The batch becomes exactly these missions, in this order, drawn now.
  void Use(const std::vector<MissionOutline>& outlines, int32_t multiplier = 2, float durationSeconds = 3600.0f) {
    // Fills def with the missions and leaves their ownership to owned. def.allMissions keeps the
    // order of the outlines, which Complete() relies on.
    AddMissions(def, owned, outlines);
    // As many missions are drawn as were outlined, so the batch has a record for each index
    // written below.
    def.missionBatchCount = static_cast<int32_t>(outlines.size());
    def.missionDurationsSeconds = durationSeconds;
    def.rewardsMultiplier = multiplier;
    missions->missionsDef = &def;
    // Set before the draw, because a batch is stamped with the clock's current time as its start.
    missions->SetClock(clock);
    missions->DrawNewMissionsBatch();
    // The draw is random: put the records in the order given.
    auto& batch = missions->GetCurrentMissionsData();
    // Each record is replaced by a new one that has just its id, so progress and the complete and
    // taken flags begin at their defaults.
    for (std::size_t i = 0; i < outlines.size(); ++i) batch[i] = MissionSavedData{outlines[i].id};
  }
  MissionSavedData& Record(std::size_t i) { return missions->GetCurrentMissionsData()[i]; }
  // Reports the whole required quantity at once, so a mission needing 10 gets 10 in one step. The
  // index is that of the configuration; it matches Record(i) only until another batch is drawn,
  // because a draw puts the records in random order.
  void Complete(std::size_t i) {
    const MissionDef& m = *def.allMissions[i];
    missions->IncrementCondition(m.validateCondition.validateConditionType, m.validateCondition.validateQty, "");
  }
  std::vector<UIMissionSlot*> Slots() {
    std::vector<UIMissionSlot*> out;
    for (const auto& child : list->slotsContainer->Children()) {
      // A rebuilt list can still hold its old slots as children until they are destroyed. Without
      // the pending check they would be counted along with the new ones. For the same reason a
      // slot pointer should not be kept across a rebuild.
      if (auto* slot = child->GetComponent<UIMissionSlot>(); slot && !child->IsDestroyPending()) out.push_back(slot);
    }
    return out;
  }
  // A missing button counts as inactive, so a check that expects false does not prove that the
  // button exists.
  bool Active(const Ref<Button>& b) { return b && b->node().ActiveSelf(); }
  void Step(int frames) { game.Step(frames); }
  void TapOn(const Node& element) { game.TapOn(touch, element); }
  void Open() {
    TapOn(menu->missionsButton->node());
    Step(20);
  }
  int64_t Currency() { return game.app->savedDataController->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY); }
  ScriptedPublisherSdk& Sdk() { return game.platform->publisherSdk; }

  // The configuration outlives the scene that points at it.
  ManualClock clock;
  MissionsDef def;
  std::vector<std::unique_ptr<MissionDef>> owned;
  // Placed after the clock and the configuration because members are destroyed in reverse order:
  // the session goes first, while what its controller points at is still alive. It also has to
  // come before touch and the pointers below, which are taken from it.
  ShippedGameSession game;
  ScriptedTouches touch{game.run->input};
  UIMainMenu* menu = nullptr;
  UIMissionsList* list = nullptr;
  UIMissionNotification* banner = nullptr;
  MissionsController* missions = nullptr;
};

// The two finished missions give 50 + 30 = 80, and 80 * 3 = 240 with the multiplier. The third
// stays at 0 of 10, so its 500 must appear in neither total.
TEST_F(MissionsScreenTest, TwoClaimableMissionsShowBothTotalsAndTheClaimPaysThemOnce) {
  ASSERT_TRUE(menu && list && missions && menu->missionsButton && list->claimButton);
  Use({{"Fifty", MissionType::CLEAR_X_SECTIONS, "", 1, 50},
       {"Thirty", MissionType::USE_X_TRAPS, "", 1, 30},
       {"Open", MissionType::PUSH_X_ENEMIES, "", 10, 500}},
      3);
  Complete(0);
  Complete(1);
  Open();
  ASSERT_TRUE(list->IsShown());
  EXPECT_TRUE(Active(list->claimButton));
  EXPECT_TRUE(Active(list->claimMultiplyButton));
  EXPECT_FALSE(Active(list->newMissionsButton));
  EXPECT_EQ(list->rewards->CurrentValue(), 80);
  EXPECT_EQ(list->multipliedRewards->CurrentValue(), 240);
  EXPECT_EQ(list->rewardsMultiplier->CurrentValue(), 3);
  EXPECT_GE(Sdk().CallCount("NotifyRewardedVideoButtonShown NewMissions"), 1);
  ASSERT_EQ(Slots().size(), 3u);
  EXPECT_TRUE(Slots()[0]->completeMark->ActiveSelf());
  EXPECT_FALSE(Slots()[2]->completeMark->ActiveSelf());

  const int64_t before = Currency();
  TapOn(list->claimButton->node());
  EXPECT_EQ(Currency(), before + 80);
  EXPECT_TRUE(Record(0).rewardsTaken && Record(1).rewardsTaken);
  Step(1);  // rebuilt from the claim's events
  EXPECT_FALSE(Active(list->claimButton));
  EXPECT_TRUE(Active(list->newMissionsButton));
  // A slot shows one mark at a time: once the reward is taken, the taken mark replaces the
  // complete one.
  EXPECT_TRUE(Slots()[0]->rewardsTakenMark->ActiveSelf());
  EXPECT_FALSE(Slots()[0]->completeMark->ActiveSelf());
}

TEST_F(MissionsScreenTest, TheMultipliedClaimPaysOnlyForAWatchedVideo) {
  Use({{"Fifty", MissionType::CLEAR_X_SECTIONS, "", 1, 50}, {"Thirty", MissionType::USE_X_TRAPS, "", 1, 30}}, 3);
  Complete(0);
  Complete(1);
  Open();
  const int64_t before = Currency();
  // The video is shown but not watched to its end, so the claim must stay open for the second try.
  Sdk().rewardedCompletes = false;
  TapOn(list->claimMultiplyButton->node());
  Step(2);
  EXPECT_EQ(Currency(), before);
  EXPECT_TRUE(Active(list->claimMultiplyButton)) << "a video not watched changes nothing";
  Sdk().rewardedCompletes = true;
  TapOn(list->claimMultiplyButton->node());
  Step(2);
  EXPECT_EQ(Currency(), before + 240);
  // Both tries count, the refused one and the completed one.
  EXPECT_EQ(Sdk().CallCount("ShowRewardedVideo"), 2) << "without a placement tag";
  EXPECT_FALSE(Active(list->claimMultiplyButton));
}

TEST_F(MissionsScreenTest, ANewBatchForAVideoReplacesTheMissionsAndLosesWhatWasLeftUnclaimed) {
  Use({{"Fifty", MissionType::CLEAR_X_SECTIONS, "", 1, 50}, {"Traps", MissionType::USE_X_TRAPS, "", 4, 30}});
  // Three of the four required, so the mission has progress to lose but nothing to claim.
  missions->IncrementCondition(MissionType::USE_X_TRAPS, 3, "");
  Open();
  EXPECT_FALSE(Active(list->claimButton)) << "nothing to claim";
  EXPECT_TRUE(Active(list->newMissionsButton));
  ASSERT_EQ(Slots().size(), 2u);
  EXPECT_EQ(Slots()[1]->progressCount->GetText(), "3/4");

  // The action itself drops a batch whatever it holds: a mission done meanwhile is lost.
  Complete(0);
  // The 50 coins are already earned but not claimed at this point, so an equal amount after the
  // draw shows that they were dropped and not paid.
  const int64_t before = Currency();
  list->DrawNewMissionBatch();
  Step(2);
  EXPECT_EQ(Sdk().CallCount("ShowRewardedVideo NewMissions"), 1);
  EXPECT_EQ(Currency(), before);
  for (const MissionSavedData& r : missions->GetCurrentMissionsData()) {
    EXPECT_EQ(r.progress, 0) << r.missionId;
    EXPECT_FALSE(r.complete) << r.missionId;
  }
  // Only the start of the text is compared: the new order is random, so a slot may read 0/1 or
  // 0/4.
  for (UIMissionSlot* slot : Slots()) EXPECT_EQ(slot->progressCount->GetText().substr(0, 2), "0/");
}

TEST_F(MissionsScreenTest, TheTimerCountsDownAndAtZeroPaysWhatIsLeftAndDrawsANewBatch) {
  Use({{"Fifty", MissionType::CLEAR_X_SECTIONS, "", 1, 50}, {"Open", MissionType::USE_X_TRAPS, "", 5, 30}}, 2, 3600.0f);
  Complete(0);
  // 3595 of the 3600 seconds have passed, which leaves the 5 seconds the timer has to show.
  clock.now += 3595 * SECOND;
  Open();
  EXPECT_EQ(list->timer->GetText(), ScreenTexts::Localize("mission_next_in", {std::string("00"), std::string("00"),
                                                                              std::string("05")}));
  const int64_t before = Currency();
  clock.now += 5 * SECOND;
  Step(2);
  // The multiplier of this batch is 2, so a multiplied payment would have been 100.
  EXPECT_EQ(Currency(), before + 50) << "paid unmultiplied";
  EXPECT_FALSE(Record(0).complete) << "a new batch";
  EXPECT_EQ(game.app->savedDataController->SavedData().currentMissions.missionBatchStartDate, clock.now);
  EXPECT_FALSE(Active(list->claimButton));
  // The clock did not move during the two steps, so the new batch still has its full 3600 seconds,
  // exactly one hour.
  EXPECT_EQ(list->timer->GetText(), ScreenTexts::Localize("mission_next_in", {std::string("01"), std::string("00"),
                                                                              std::string("00")}));
}

TEST_F(MissionsScreenTest, TheTimerShowsHoursMinutesAndSecondsWithoutTheDays) {
  // 26 hours, 3 minutes and 4 seconds, or 93784 seconds. The whole day is dropped, 26 - 24 = 2,
  // and each part is padded to two digits. A negative time reads the same as zero.
  const int64_t t = ((26 * 60 + 3) * 60 + 4) * SECOND;
  EXPECT_EQ(UIMissionsList::GetTimeSpanString(t),
            ScreenTexts::Localize("mission_next_in", {std::string("02"), std::string("03"), std::string("04")}));
  EXPECT_EQ(UIMissionsList::GetTimeSpanString(-3 * SECOND), UIMissionsList::GetTimeSpanString(0));
}

TEST_F(MissionsScreenTest, AnOverCompleteMissionShowsAFullGaugeAndItsCount) {
  Use({{"Five", MissionType::USE_X_TRAPS, "", 5, 10}});
  // Written straight into the record to get a count above the goal. The gauge would be 7 / 5 = 1.4
  // and has to stop at 1, while the text keeps the real count.
  Record(0).progress = 7;
  Record(0).complete = true;
  Open();
  ASSERT_EQ(Slots().size(), 1u);
  UIMissionSlot* slot = Slots()[0];
  EXPECT_EQ(slot->progressCount->GetText(), "7/5");
  EXPECT_EQ(slot->progressGauge->gaugeImage->fillAmount, 1.0f);
  EXPECT_EQ(slot->description->GetText(), UIMissionSlot::GetMissionDescription(*def.allMissions[0]));
}

// The badge has two independent causes, so the test clears the first by opening the list before it
// completes the mission. Otherwise the second check would pass on the new batch alone.
TEST_F(MissionsScreenTest, TheBadgeShowsForANewBatchOrAMissionDoneAndOpeningTheListSeesTheBatch) {
  Use({{"Fifty", MissionType::CLEAR_X_SECTIONS, "", 1, 50}});
  Step(1);
  ASSERT_TRUE(menu->missionsButton->node().ActiveSelf());
  EXPECT_TRUE(menu->missionsNotif->ActiveSelf()) << "a new batch";
  Open();
  EXPECT_FALSE(missions->CurrentBatchIsNew());
  TapOn(list->closeButton->node());
  Step(20);
  EXPECT_FALSE(list->IsShown());
  EXPECT_FALSE(menu->missionsNotif->ActiveSelf());
  Complete(0);
  Step(1);
  EXPECT_TRUE(menu->missionsNotif->ActiveSelf()) << "a mission to claim";
}

TEST_F(MissionsScreenTest, MissionsDoneTogetherBannerOneAfterAnotherAndNotAtAllWithTheFeatureOff) {
  ASSERT_TRUE(banner);
  Use({{"A", MissionType::PUSH_X_ENEMIES, "", 1, 1}, {"B", MissionType::PUSH_X_ENEMIES, "", 1, 1},
       {"C", MissionType::PUSH_X_ENEMIES, "", 1, 1}});
  Step(static_cast<int>(banner->notifDuration * 60) + 10);  // past the first gap of the game
  // Each mission needs one enemy of any kind, so this single kill completes all three in the same
  // moment and the banner has to queue them.
  missions->CountEnemyKilled("Runner");
  std::vector<std::string> shown;
  std::vector<float> at;
  for (int i = 0; i < 60 * 10; ++i) {
    const float before = banner->lastNotifTime;
    Step(1);
    // A new banner is recognised by its time and not by its text, since the three missions have
    // the same condition and quantity and may read alike. Stepping one frame at a time keeps two
    // banners from being merged into one change.
    if (banner->lastNotifTime != before) {
      shown.push_back(banner->description->GetText());
      at.push_back(banner->lastNotifTime);
    }
  }
  std::vector<std::string> expected;
  for (const auto& m : owned) expected.push_back(UIMissionSlot::GetMissionDescription(*m));
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[1] - at[0], banner->notifDuration);
  EXPECT_GE(at[2] - at[1], banner->notifDuration);
  // The queue must not dawdle either: 0.05 s allows about three frames at 60 a second beyond the
  // required gap.
  EXPECT_LT(at[2] - at[1], banner->notifDuration + 0.05f);

  Toolkit::ABFeaturesController::Instance()->CacheValue("Missions_Notif", false);
  // A fresh batch is needed because the old missions are already complete and could not finish
  // again. The queue is checked without stepping a frame, so the missions must not even have
  // entered it.
  missions->DrawNewMissionsBatch();
  missions->CountEnemyKilled("Runner");
  EXPECT_TRUE(banner->pendingNotifs.empty());
}

}  // namespace
