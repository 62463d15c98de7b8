// Steady play copies nothing: on the shipped scene, once a first run has warmed the pools,
// a level played by the bot from its start tap to its victory takes every enemy, pickup,
// pop-up, coin and effect from a pool. Only building a run (sections, player, weapon) and the
// victory screen copy templates.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "game/level/CoreController.h"
#include "game/toolkit/PoolsManager.h"
#include "tests/game/app/ShippedGameSession.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

constexpr int MAX_FRAMES = 3 * 60 * ShippedGameSession::FRAMES_PER_SECOND;
// The first level after the lessons with waves of every size; the bot plays it with the
// first weapon, the blower, which launches nothing.
constexpr int64_t LEVEL = 4;

struct FixedSeed {
  FixedSeed() {
    Application::fixedSeed = 1;
    Random::ResetSeedCounter();
  }
  ~FixedSeed() { Application::fixedSeed.reset(); }
};

class SteadyPlayTest : public ::testing::Test {
 protected:
  struct Played {
    bool won = false;
    int64_t instantiated = 0;  // between the start tap and the last frame before the victory
    int64_t reused = 0;
    int kills = 0;
  };

  Played Play() {
    CoreController& core = *game.app->coreGame;
    core.Warmup(LEVEL);
    Played p;
    int64_t copiesAtStart = -1;
    int64_t reusesAtStart = 0;
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
      const int64_t copies = InstantiatedTreeCount();
      const int64_t reuses = Toolkit::PoolsManager::ReusedCount();
      game.Step(1);
      const GameStateType* state = core.GameStateMachine.CurrentState;
      if (copiesAtStart < 0 && state != &core.GS_WARMUP) {
        copiesAtStart = InstantiatedTreeCount();
        reusesAtStart = Toolkit::PoolsManager::ReusedCount();
      }
      if (state == &core.GS_WON) {
        p.won = true;
        p.instantiated = copies - copiesAtStart;
        p.reused = reuses - reusesAtStart;
        p.kills = core.AiKilledLevel;
        break;
      }
      if (state == &core.GS_GAME_OVER) break;
    }
    return p;
  }

  FixedSeed seed;
  ShippedGameSession game;
};

TEST_F(SteadyPlayTest, AWarmLevelIsPlayedFromThePools) {
  ASSERT_TRUE(game.app && game.app->coreGame);
  AutoplayBot::AddTo(game.run->scene, game.run->input);
  const Played warmUp = Play();
  ASSERT_TRUE(warmUp.won);
  game.app->Quit();
  const Played steady = Play();
  ASSERT_TRUE(steady.won);
  ASSERT_GT(steady.kills, 0);
  EXPECT_EQ(steady.instantiated, 0) << "templates copied during play, with " << steady.kills << " kills";
  EXPECT_GE(steady.reused, steady.kills) << "every enemy of the run came from its pool";
}

}  // namespace
