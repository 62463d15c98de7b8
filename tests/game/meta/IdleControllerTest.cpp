/*
 * Checks the currency a player earns for time spent away: hours since a saved stamp times an
 * hourly rate, capped and cut to whole coins. A clock moved by hand stands in for the real one, so
 * time passes when a test says so. SetConf stamps a missing reference time, GetPendingIdleRewards
 * turns the time away into a held offer, and ApplyPendingIdleRewards pays that offer.
 * OnApplicationPause restamps on leaving and decides on return whether there is something to
 * offer.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/meta/IdleController.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "tests/game/app/SavedDataFixture.h"

namespace {

constexpr double HOUR = 3600.0;

class ManualUtcClock : public UtcClock {
 public:
  int64_t ticks = 0;
  int64_t NowTicks() const override { return ticks; }
  // Negative seconds are allowed and move the clock back, and the cast drops any fraction of a
  // tick.
  void AdvanceSeconds(double seconds) { ticks += static_cast<int64_t>(seconds * TICKS_PER_SECOND); }
};

class IdleControllerTest : public SavedDataFixture {
 protected:
  IdleControllerTest() {
    Node* app = MakeNode("App");
    saved = app->AddComponent<SavedDataController>();
    saved->dataPath = FILE_NAME;
    features = app->AddComponent<Toolkit::ABFeaturesController>();
    // Offers depend on this feature switch, so it is on by default and one test turns it off.
    features->features[std::string(ABFeatures::FEAT_INCREMENTAL_UPGRADES)] = true;
    idle = app->AddComponent<IdleController>();
    idle->savedDataController = saved;
    idle->SetClock(clock);
    idle->onRewardsGivenEvent.Subscribe([this](const SavedDataTU& unit) { given.push_back(unit.count); });
    // Far above zero, so setting the clock back a few hours still gives a positive stamp.
    clock.ticks = 638'000'000'000'000'000LL;
    conf.minIdleDurationSeconds = 600;
    conf.maxIdleDurationSeconds = 8 * HOUR;
    conf.rewardsPerHour = 120;
  }
  int64_t SavedCurrency() { return OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY); }
  // Stamps the reference time now, then spends `seconds` away.
  void AwayFor(double seconds) {
    // Tests that start a second absence put lastIdleGetTime back to -1 first, the value for no
    // stamp, so that this call stamps anew.
    idle->SetConf(conf);
    clock.AdvanceSeconds(seconds);
  }

  ManualUtcClock clock;
  IdleConf conf;
  SavedDataController* saved = nullptr;
  Toolkit::ABFeaturesController* features = nullptr;
  IdleController* idle = nullptr;
  std::vector<int64_t> given;
};

TEST_F(IdleControllerTest, TimeAwayTurnsIntoCurrencyTruncatedAndCapped) {
  struct Case {
    double awaySeconds;
    float perHour;
    double maxSeconds;
    int64_t amount;
  };
  const Case cases[] = {
      {2.5 * HOUR, 120, 8 * HOUR, 300},  // the plain rate
      {5 * HOUR, 120, 7200, 240},        // capped at the maximum's worth
      {600, 5, 8 * HOUR, 0},             // truncates to nothing
      {HOUR - 1, 1, 8 * HOUR, 0},        // just short of one coin
  };
  // The sums are 2.5 h x 120 = 300, 7200 s or 2 h x 120 = 240, 600/3600 x 5 = 0.83 cut to 0, and
  // 3599/3600 x 1 = 0.9997 cut to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.awaySeconds) + " s at " + std::to_string(c.perHour) + "/h");
    saved->SavedData().lastIdleGetTime = -1;
    conf.rewardsPerHour = c.perHour;
    conf.maxIdleDurationSeconds = c.maxSeconds;
    AwayFor(c.awaySeconds);
    EXPECT_EQ(idle->GetCurrentIdleRewards().count, c.amount);
    EXPECT_EQ(idle->GetCurrentIdleRewards().type, SavedDataTUType::CURRENCY);
  }
  // An amount of nothing is never offered.
  idle->shouldGiveRewards = true;
  // The flag was forced on, so the refusal comes from the amount of 0 left by the last case.
  EXPECT_FALSE(idle->ShouldGiveIdleRewards());
}

TEST_F(IdleControllerTest, FirstConfigurationStampsTheTimeAndTheMinimumIsInclusive) {
  idle->SetConf(conf);
  EXPECT_EQ(saved->SavedData().lastIdleGetTime, clock.ticks);
  EXPECT_NE(ReadFile(FILE_NAME).find("\"lastIdleGetTime\":" + std::to_string(clock.ticks)), std::string::npos);
  EXPECT_FALSE(idle->shouldGiveRewards) << "a first launch has been away for no time";

  // Returning to the foreground decides the flag again but keeps the stamp, so 599.9 s and the
  // later 0.1 s add up to the minimum of 600.
  clock.AdvanceSeconds(599.9);
  idle->OnApplicationPause(false);
  EXPECT_FALSE(idle->shouldGiveRewards);
  EXPECT_FALSE(idle->ShouldGiveIdleRewards());
  clock.AdvanceSeconds(0.1);
  idle->OnApplicationPause(false);
  EXPECT_TRUE(idle->shouldGiveRewards);
  EXPECT_TRUE(idle->ShouldGiveIdleRewards());

  // The feature switch off offers nothing.
  features->features[std::string(ABFeatures::FEAT_INCREMENTAL_UPGRADES)] = false;
  EXPECT_FALSE(idle->ShouldGiveIdleRewards());
}

TEST_F(IdleControllerTest, CollectingPaysOnceWithTheVideoAppliedOnceAndRestampsTheTime) {
  AwayFor(2.5 * HOUR);
  SavedDataTU offer = idle->GetPendingIdleRewards();
  EXPECT_EQ(offer.count, 300);
  EXPECT_FALSE(idle->shouldGiveRewards);
  const int64_t offeredAt = clock.ticks;
  clock.AdvanceSeconds(HOUR);  // the popup stays open a while
  // The first call doubles 300 to 600, and the second must not make it 1200.
  idle->applyRewardedVideoRewards();
  idle->applyRewardedVideoRewards();
  EXPECT_EQ(idle->pendingIdleRewards.count, 600);
  idle->ApplyPendingIdleRewards();
  EXPECT_EQ(SavedCurrency(), 600);
  // The new stamp is the time of the offer and not of the collection, so the hour with the popup
  // open counts towards the next reward.
  EXPECT_EQ(saved->SavedData().lastIdleGetTime, offeredAt);
  EXPECT_EQ(given, (std::vector<int64_t>{600}));
  idle->ApplyPendingIdleRewards();
  EXPECT_EQ(SavedCurrency(), 600) << "nothing pending any more";
}

TEST_F(IdleControllerTest, AClockSetBackwardsCountsNoTimeAndNothingIsEverNegative) {
  AwayFor(-3 * HOUR);
  EXPECT_EQ(idle->GetIdleDurations(), 0.0);
  EXPECT_EQ(idle->GetCurrentIdleRewards().count, 0);
  // Forcing the flag on shows that a zero amount blocks the offer by itself.
  idle->shouldGiveRewards = true;
  EXPECT_FALSE(idle->ShouldGiveIdleRewards());

  // Negative designer values or test speeds give nothing rather than a debt.
  saved->SavedData().lastIdleGetTime = -1;
  conf.rewardsPerHour = -50;
  AwayFor(2 * HOUR);
  EXPECT_EQ(idle->GetCurrentIdleRewards().count, 0);
  conf.rewardsPerHour = 120;
  conf.rewardedVideoMultiplier = -2;
  idle->SetConf(conf);
  idle->SetIdleSpeed(-1);
  EXPECT_EQ(idle->GetCurrentIdleRewards().count, 0);
  idle->SetIdleSpeed(1);
  idle->GetPendingIdleRewards();
  // An offer of 240 times -2 would be -480, and collecting that would take currency away.
  idle->applyRewardedVideoRewards();
  EXPECT_GE(idle->pendingIdleRewards.count, 0);
}

TEST_F(IdleControllerTest, GoingToTheBackgroundRestampsSoVisitsDoNotAccumulate) {
  AwayFor(2 * HOUR);
  idle->OnApplicationPause(true);
  EXPECT_EQ(saved->SavedData().lastIdleGetTime, clock.ticks);
  EXPECT_NE(ReadFile(FILE_NAME).find(std::to_string(clock.ticks)), std::string::npos);
  clock.AdvanceSeconds(HOUR);
  idle->OnApplicationPause(false);
  // One hour at 120. Had the two hours before the restamp still counted, this would be 360.
  EXPECT_EQ(idle->GetCurrentIdleRewards().count, 120);
  EXPECT_TRUE(idle->shouldGiveRewards);
}

}  // namespace
