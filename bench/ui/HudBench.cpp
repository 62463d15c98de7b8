// Heap allocations of play frames while the HUD's coins fly: the shipped game on the null
// devices, a level started with a tap, then 40 coins won at the player, twice (the first
// round fills the coin pool). Frames of the second round are split into those where coins
// only fly and those where a coin starts or lands (taken from or returned to its pool).
// Prints the figures, then one JSON line of them.
#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderDevice.h"
#include "game/actors/Player.h"
#include "game/app/AppController.h"
#include "game/app/RegisterGameTypes.h"
#include "game/app/RunSession.h"
#include "game/level/CoreController.h"
#include "game/ui/screens/UIHUD.h"

namespace fs = std::filesystem;

namespace {

// Each frame is stepped by this fixed length, whatever time it really took, so 60 frames are one
// second of play.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int COINS = 40;

// Counts the active direct children only, so inactive coins under the container do not count as
// flying.
int Flying(const Node& cont) {
  int n = 0;
  for (const auto& c : cont.Children()) n += c->ActiveSelf() ? 1 : 0;
  return n;
}

}  // namespace

int main() {
  // The environment variable wins over the directory built into the program.
  const char* env = std::getenv("GALE_ASSETS");
  const std::string assetsDir = env ? env : GALE_SOURCE_ASSETS_DIR;
  std::string pattern = (fs::temp_directory_path() / "gale-hud-bench-XXXXXX").string();
  // mkdtemp creates the directory and writes its name over the X's in place, so from here on
  // pattern holds the real path. It is both the game's data path and what is removed at the end.
  if (!mkdtemp(pattern.data())) return 1;
  RegisterGameTypes();
  Application::persistentDataPath = pattern;
  Application::fixedSeed = 1;
  Platform::InstallScripted();
  Time::Reset();
  Input::Reset();
  AssetDatabase db;
  if (!db.LoadAll(assetsDir)) {
    std::fprintf(stderr, "the data in %s does not load\n", assetsDir.c_str());
    return 1;
  }
  int code = 0;
  {
    // The session lives in this inner block so that on the normal path it is destroyed before the
    // platform shuts down and its data directory is removed.
    RunSession run(db, assetsDir, CreateNullRenderDevice(), AudioDeviceKind::NULL_DEVICE);
    const auto* scene = db.Get<SceneAsset>("scenes/Main");
    if (!scene) return 1;
    InstantiateScene(*scene, run.scene.Root());
    auto frame = [&] { run.loop.Frame(FRAME); };
    // Half a second for the scene to settle before the tap, and another half second after it.
    for (int i = 0; i < 30; ++i) frame();
    ScriptedTouches touch(run.input);
    touch.Down({Screen::width * 0.5f, Screen::height * 0.5f});
    frame();
    touch.Up();
    for (int i = 0; i < 30; ++i) frame();

    CoreController* core = AppController::Instance() ? AppController::Instance()->coreGame.Get() : nullptr;
    UIHUD* hud = run.scene.Root().GetComponentInChildren<UIHUD>(true);
    Player* player = core ? core->CurrentPlayer.Get() : nullptr;
    Node* coins = hud ? hud->poppingCont.Get() : nullptr;
    // Without a started level no coins could be won, and the figures would describe some other
    // screen, so the run stops here.
    if (!core || !player || !coins || core->GameStateMachine.CurrentState != &core->GS_STARTED) {
      std::fprintf(stderr, "no level under way\n");
      return 1;
    }
    // The first round fills the pool and the routine scheduler.
    core->WinCurrency(COINS, &player->transform());
    // Three seconds, meant to let the coins of the first round land before the baseline is taken.
    for (int i = 0; i < 180; ++i) frame();

    // The same play frames without coins, for comparison.
    long long baseAllocs = 0;
    for (int i = 0; i < 60; ++i) {
      // The counter only grows, so the difference around one frame is that frame's allocations,
      // from whatever library they come.
      const long long a0 = AllocationCount();
      frame();
      baseAllocs += AllocationCount() - a0;
    }
    const double perBase = static_cast<double>(baseAllocs) / 60.0;

    // Same count as the first round, so the pool filled there can serve this one.
    core->WinCurrency(COINS, &player->transform());
    long long flyAllocs = 0, changeAllocs = 0;
    int flyFrames = 0, changeFrames = 0, most = 0;
    double flyMs = 0;
    for (int i = 0; i < 150; ++i) {
      // Counting the coins stays outside the span that is timed and counted, so the measurement
      // does not include itself.
      const int before = Flying(*coins);
      const long long a0 = AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      const auto t1 = std::chrono::steady_clock::now();
      const long long allocs = AllocationCount() - a0;
      const int after = Flying(*coins);
      most = std::max(most, after);
      // A frame that goes from 12 coins to 12 counts as flying, and one from 12 to 13 or to 11 as
      // a change. Frames with none before and after belong to neither group.
      if (before > 0 && after == before) {
        ++flyFrames;
        flyAllocs += allocs;
        flyMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
      } else if (before != after) {
        ++changeFrames;
        changeAllocs += allocs;
      }
    }
    // Either group can be empty, so the averages fall back to 0 instead of dividing by zero.
    const double perFly = flyFrames ? static_cast<double>(flyAllocs) / flyFrames : 0.0;
    const double perChange = changeFrames ? static_cast<double>(changeAllocs) / changeFrames : 0.0;
    std::printf("coins in flight at most: %d\n", most);
    std::printf("play frames without coins: heap allocations per frame: %.2f\n", perBase);
    std::printf("frames with coins only flying: %d, heap allocations per frame: %.2f, %.3f ms per frame\n", flyFrames,
                perFly, flyFrames ? flyMs / flyFrames : 0.0);
    std::printf("frames where a coin starts or lands: %d, heap allocations per frame: %.2f\n", changeFrames, perChange);
    // Doubled braces are fmt's escape for a literal brace; the single pairs take the values in
    // order.
    std::printf("%s\n", fmt::format(R"({{"hud_coins_in_flight": {}, "hud_flying_frame_allocs": {:.2f}, "hud_flying_frame_ms": {:.3f}, "hud_coin_start_or_land_frame_allocs": {:.2f}, "play_frame_allocs": {:.2f}}})",
                                    most, perFly, flyFrames ? flyMs / flyFrames : 0.0, perChange, perBase)
                        .c_str());
    // A run that never saw coins in flight has measured nothing, so it ends with a failing exit
    // code although its zeros were printed.
    if (flyFrames == 0) code = 1;
  }
  Platform::Shutdown();
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return code;
}
