// The shipped levels played by the bot on the shipped scene, one finger's touches only: each
// of the first thirty levels is won within three minutes of game time without dying.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "tests/game/app/ShippedGameSession.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

constexpr int MAX_FRAMES = 3 * 60 * ShippedGameSession::FRAMES_PER_SECOND;
constexpr uint64_t SEED = 1;

// Every draw of the run (sections, enemies, spawn order) replays from the same seed; set
// before the session builds the scene, cleared after it is gone.
struct FixedSeed {
  FixedSeed() {
    Application::fixedSeed = SEED;
    Random::ResetSeedCounter();
  }
  ~FixedSeed() { Application::fixedSeed.reset(); }
};

struct Outcome {
  bool won = false;
  bool lost = false;
  float seconds = 0.0f;
  int32_t killed = 0;
  int32_t toKill = 0;
  int32_t section = 0;
};

class ContentPlayTest : public ::testing::TestWithParam<int64_t> {
 protected:
  // Builds level `levelIdx` behind the start overlay and lets the bot play it from the tap.
  Outcome Play(int64_t levelIdx) {
    CoreController& core = *game.app->coreGame;
    core.Warmup(levelIdx);
    AutoplayBot::AddTo(game.run->scene, game.run->input);
    Outcome out;
    int frames = 0;
    for (; frames < MAX_FRAMES; ++frames) {
      game.Step(1);
      const GameStateType* state = core.GameStateMachine.CurrentState;
      if (state == &core.GS_WON) out.won = true;
      if (state == &core.GS_GAME_OVER) out.lost = true;
      if (out.won || out.lost) break;
    }
    out.seconds = static_cast<float>(frames) / ShippedGameSession::FRAMES_PER_SECOND;
    out.killed = core.AiKilledLevel;
    out.toKill = core.AiToKillLevel;
    out.section = core.CurrentSectionIndex;
    return out;
  }

  FixedSeed seed;
  ShippedGameSession game;
};

// Disabled until the bot aims at enemies and the shipped player carries a weapon: without
// both no section clears. Run it with --gtest_also_run_disabled_tests.
TEST_P(ContentPlayTest, DISABLED_TheBotWinsTheLevelWithinThreeMinutes) {
  ASSERT_TRUE(game.app && game.app->coreGame);
  const int64_t levelIdx = GetParam();
  const Outcome out = Play(levelIdx);
  RecordProperty("seconds", std::to_string(out.seconds));
  EXPECT_TRUE(out.won) << "level " << levelIdx << (out.lost ? ": the bot died" : ": not won in time") << " after "
                       << out.seconds << " s in section " << out.section << ", " << out.killed << " of " << out.toKill
                       << " enemies killed";
}

INSTANTIATE_TEST_SUITE_P(FirstThirtyLevels, ContentPlayTest, ::testing::Range<int64_t>(0, 30));

}  // namespace
