// Between two levels the bot opens the missions list when its badge calls, claims what is
// done through the claim button, closes the list and goes on to play.
#include <gtest/gtest.h>

#include <vector>

#include "game/level/CoreController.h"
#include "game/meta/MissionsController.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UIMissionsList.h"
#include "tests/game/app/ShippedGameSession.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

// Completes one mission by hand, then lets the bot find its way from the menu through the list and
// into the level, with touches only.
TEST(AutoplayMissionsTest, ClaimsACompletedMissionThroughTheListBeforePlaying) {
  ShippedGameSession game;
  MissionsController* missions = game.app->missionsController.Get();
  CoreController& core = *game.app->coreGame;
  auto* menu = game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true);
  ASSERT_TRUE(missions && menu);
  auto* list = dynamic_cast<UIMissionsList*>(menu->missionsPopup.Get());
  ASSERT_TRUE(list);
  std::vector<MissionDefData> batch = missions->GetCurrentMissionsDataWithDef();
  ASSERT_FALSE(batch.empty());
  const MissionValidateCondition goal = batch[0].missionDef->validateCondition;
  const int32_t reward = batch[0].missionDef->rewards;
  // Adding the whole required quantity at once completes the first mission of the batch.
  missions->IncrementCondition(goal.validateConditionType, goal.validateQty, goal.validateConditionId);
  ASSERT_TRUE(missions->HasAnyMissionComplete());
  std::vector<int32_t> paid;
  // Keeps each payment apart, so a second claim would show as a second entry.
  missions->onCollectRewards.Subscribe([&paid](int32_t total) { paid.push_back(total); });

  AutoplayBot::AddTo(game.run->scene, game.run->input);
  bool listSeen = false;
  // Ends as soon as the level starts, or after 1200 frames if the bot never gets there.
  for (int i = 0; i < 60 * 20 && core.GameStateMachine.CurrentState != &core.GS_STARTED; ++i) {
    game.Step(1);
    // The list is closed again by the end, so its showing has to be caught while the frames run.
    listSeen = listSeen || list->IsShown();
  }
  EXPECT_TRUE(listSeen);
  EXPECT_TRUE(missions->GetCurrentMissionsData()[0].rewardsTaken);
  EXPECT_FALSE(missions->HasAnyMissionComplete());
  // Comparing with a one-element list checks the number of payments and the amount together.
  EXPECT_EQ(paid, std::vector<int32_t>{reward}) << "claimed once, unmultiplied";
  EXPECT_EQ(core.GameStateMachine.CurrentState, &core.GS_STARTED) << "then it played";
  EXPECT_FALSE(list->IsShown());
}

}  // namespace
