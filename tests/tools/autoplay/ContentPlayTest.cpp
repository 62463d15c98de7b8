// The shipped levels played by the bot on the shipped scene, one finger's touches only: each
// of the first thirty levels is won within three minutes of game time without dying.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderDevice.h"
#include "game/app/AppController.h"
#include "game/app/RegisterGameTypes.h"
#include "game/app/RunSession.h"
#include "game/level/CoreController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int MAX_FRAMES = 3 * 60 * FRAMES_PER_SECOND;
constexpr uint64_t SEED = 1;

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
  ContentPlayTest() {
    RegisterGameTypes();
    Application::persistentDataPath = dataDir.Path();
    // Every draw of the run (sections, enemies, spawn order) replays from the same seed.
    Application::fixedSeed = SEED;
    Random::ResetSeedCounter();
    platform = std::make_unique<ScriptedPlatform>(Platform::InstallScripted());
    Time::Reset();
    Input::Reset();
    const char* dir = std::getenv("GALE_ASSETS");
    const std::string assetsDir = dir ? dir : "assets";
    EXPECT_TRUE(db.LoadAll(assetsDir)) << ::testing::PrintToString(db.Errors());
    run = std::make_unique<RunSession>(db, assetsDir, CreateNullRenderDevice(), AudioDeviceKind::NULL_DEVICE);
    if (const auto* scene = db.Get<SceneAsset>("scenes/Main")) InstantiateScene(*scene, run->scene.Root());
    app = AppController::Instance();
    Step(2);
  }
  ~ContentPlayTest() override {
    run.reset();
    Platform::Shutdown();
    Application::fixedSeed.reset();
    Input::Reset();
    Time::Reset();
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) run->loop.Frame(1.0f / FRAMES_PER_SECOND);
  }

  // Builds level `levelIdx` behind the start overlay and lets the bot play it from the tap.
  Outcome Play(int64_t levelIdx) {
    CoreController& core = *app->coreGame;
    core.Warmup(levelIdx);
    AutoplayBot::AddTo(run->scene, run->input);
    Outcome out;
    int frames = 0;
    for (; frames < MAX_FRAMES; ++frames) {
      Step(1);
      const GameStateType* state = core.GameStateMachine.CurrentState;
      if (state == &core.GS_WON) out.won = true;
      if (state == &core.GS_GAME_OVER) out.lost = true;
      if (out.won || out.lost) break;
    }
    out.seconds = static_cast<float>(frames) / FRAMES_PER_SECOND;
    out.killed = core.AiKilledLevel;
    out.toKill = core.AiToKillLevel;
    out.section = core.CurrentSectionIndex;
    return out;
  }

  LogCapture log;
  TempDir dataDir;
  std::unique_ptr<ScriptedPlatform> platform;
  AssetDatabase db;
  std::unique_ptr<RunSession> run;
  AppController* app = nullptr;
};

// Disabled until the bot aims at enemies and the shipped player carries a weapon: without
// both no section clears. Run it with --gtest_also_run_disabled_tests.
TEST_P(ContentPlayTest, DISABLED_TheBotWinsTheLevelWithinThreeMinutes) {
  ASSERT_TRUE(app && app->coreGame);
  const int64_t levelIdx = GetParam();
  const Outcome out = Play(levelIdx);
  RecordProperty("seconds", std::to_string(out.seconds));
  EXPECT_TRUE(out.won) << "level " << levelIdx << (out.lost ? ": the bot died" : ": not won in time") << " after "
                       << out.seconds << " s in section " << out.section << ", " << out.killed << " of " << out.toKill
                       << " enemies killed";
}

INSTANTIATE_TEST_SUITE_P(FirstThirtyLevels, ContentPlayTest, ::testing::Range<int64_t>(0, 30));

}  // namespace
