#include "game/app/TourRunner.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/EngineSettings.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Platform.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Screenshot.h"
#include "game/app/RunSession.h"
#include "game/level/CoreController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "engine/core/Time.h"
#include "game/ui/overlays/UIStartOverlay.h"
#include "game/ui/screens/UICoreGame.h"

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr float FRAME = 1.0f / 60.0f;
constexpr uint64_t SEED = 1;

// Rewarded videos answer "none available", as on a phone without ad fill.
void NoVideoAvailable() {
  Platform::GetStorage().WriteText(DesktopPublisherSdk::SETTINGS_FILE, R"({ "rewardedVideoAvailable": false })");
  if (auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk())) sdk->ReloadSettings();
  PublisherSdkHelpers::editorRvReady = false;  // development runs simulate availability
}

UICoreGame* PlayScreen(TourScript& t) { return t.Run().scene.Root().GetComponentInChildren<UICoreGame>(true); }

// The quit button, as fractions of the screen: top left, under the level label.
constexpr Vector2 QUIT_BUTTON{0.103f, 0.88f};

}  // namespace

const std::vector<TourShot>& TourShots() {
  static const std::vector<TourShot> shots = {
      // A rewarded video asked for from the start screen while none is available.
      {"message_popup.png",
       [](TourScript& t) {
         t.Frames(30);
         NoVideoAvailable();
         // Stands in for a rewarded-video button until the menus that carry one exist.
         PublisherSdkHelpers::ShowRewardedVideo([](bool) {});
         t.Frames(30);  // the popup's show animation has ended
         return true;
       }},
      // A level being played, as the bot plays it: enemies of a wave still standing, a
      // combo showing and coins flying to the counter.
      {"play_hud.png",
       [](TourScript& t) {
         UICoreGame* play = PlayScreen(t);
         t.Frames(30);  // the popups hidden at creation have played their hide animation
         if (!play || !t.StartLevel() || !t.LetBotPlay()) return false;
         Node* coins = play->hud ? play->hud->poppingCont.Get() : nullptr;
         if (!coins) return false;
         auto coinFlying = [coins] {
           for (const auto& c : coins->Children()) {
             if (c->ActiveSelf()) return true;
           }
           return false;
         };
         CoreController* core = t.Run().scene.Root().GetComponentInChildren<CoreController>(true);
         if (!t.FramesUntil(
                 [&] {
                   // The interstitial after a section: closed as soon as it lets the player.
                   auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk());
                   if (sdk && sdk->IsVideoShowing()) {
                     if (sdk->CanFinishVideo()) sdk->FinishVideo();
                     return false;
                   }
                   return core->CurrentAIs.size() >= 2 && play->combo && play->combo->node().ActiveSelf() && coinFlying();
                 },
                 60 * 60 * 4)) {
           return false;
         }
         t.Frames(20);  // the coins are on their way up
         return true;
       }},
      // The quit button pressed during a level: the game stops behind the question.
      {"quit_confirm.png",
       [](TourScript& t) {
         UICoreGame* play = PlayScreen(t);
         t.Frames(30);
         if (!play || !t.StartLevel()) return false;
         t.Frames(30);
         t.Tap(QUIT_BUTTON);
         t.Frames(30);  // the popup's show animation runs on the unscaled clock
         return play->quitConfirmPopup && play->quitConfirmPopup->IsShown() && Time::timeScale == 0.0f;
       }},
      // The desktop stand-in's rewarded video, a second into its countdown.
      {"video_ad.png",
       [](TourScript& t) {
         t.Frames(30);
         Platform::GetPublisherSdk().ShowRewardedVideo([](bool) {}, "Respawn");
         t.Frames(60);
         return true;
       }},
      // The testers' panel over the start screen, as the gate opens it.
      {"debug_panel.png",
       [](TourScript& t) {
         t.Frames(30);
         DebugOverlay* overlay = DebugOverlay::Current();
         if (!overlay) return false;
         overlay->SetOpen(true);
         t.Frames(2);
         return overlay->FramesBuilt() > 0;
       }},
  };
  return shots;
}

void TourScript::Frames(int n) {
  for (int i = 0; i < n && !Application::QuitRequested(); ++i) {
    window_.PumpEvents(run_.input, run_.scene);
    run_.loop.Frame(FRAME);
  }
}

bool TourScript::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void TourScript::Tap(Vector2 at) {
  Press(at);
  Frames(2);
  Release();
  Frames(1);
}

void TourScript::Press(Vector2 at) { touches_.Down(Pixels(at)); }
void TourScript::MoveTo(Vector2 at) { touches_.MoveTo(Pixels(at)); }
void TourScript::Release() { touches_.Up(); }
void TourScript::Back() { touches_.PressBack(); }

bool TourScript::LetBotPlay() {
  if (!autoplay_) return false;
  autoplay_(run_);
  return true;
}

bool TourScript::StartLevel() {
  Scene& scene = run_.scene;
  auto* core = scene.Root().GetComponentInChildren<CoreController>(true);
  auto* start = scene.Root().GetComponentInChildren<UIStartOverlay>(true);
  if (!core || !start) return false;
  if (!FramesUntil([&] { return start->IsShown() && core->GameStateMachine.CurrentState == &core->GS_WARMUP; }, 300))
    return false;
  Tap({0.5f, 0.3f});
  return FramesUntil([&] { return core->GameStateMachine.CurrentState == &core->GS_STARTED; }, 120);
}

int TourRunner::Run(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    Log::Error("--tour: cannot make the folder " + dir);
    return 1;
  }
  Application::isHeadless = true;
  Application::fixedSeed = SEED;
  std::vector<std::string> written;
  for (const TourShot& shot : TourShots()) {
    std::string error;
    if (!Shoot(shot, dir, error)) {
      Log::Error(fmt::format("--tour: {} not written: {}", shot.file, error));
      return 1;
    }
    written.push_back((fs::path(dir) / shot.file).string());
  }
  for (const std::string& path : written) std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  return 0;
}

bool TourRunner::Shoot(const TourShot& shot, const std::string& dir, std::string& error) {
  // Each state starts from a fresh game: a new data folder, clocks and services.
  std::string pattern = (fs::temp_directory_path() / "gale-tour-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "no temporary data folder";
    return false;
  }
  const std::string dataDir = pattern;
  struct Cleanup {
    std::string path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{dataDir};
  if (!DataFolder::Use(dataDir, error)) return false;
  begin_();
  PublisherSdkHelpers::editorRvReady = true;
  WindowConfig config;
  config.offscreen = true;
  config.width = WIDTH;
  config.height = HEIGHT;
  auto window = Window::Open(config, error);
  auto device = window ? CreateGlRenderDevice(GlDeviceOptions{}, error) : nullptr;
  if (!device) {
    error = "cannot render offscreen: " + error;
    return false;
  }
  bool ok = false;
  {
    RunSession run(assets_, assetsDir_, std::move(device), AudioDeviceKind::NULL_DEVICE);
    if (!build_(run)) {
      error = "the scene did not build";
      return false;
    }
    std::unique_ptr<DebugOverlay> overlay = DebugOverlay::Attach(*window, run.render, error);
    if (!overlay) Log::Warning("no testers' panel: " + error);
    run.render.SetFrameSize(WIDTH, HEIGHT);
    ScriptedTouches touches(run.input);
    TourScript script(run, *window, touches, {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, autoplay_);
    if (!shot.play(script)) {
      error = "the screen state was not reached";
    } else {
      std::vector<uint8_t> pixels;
      int w = 0, h = 0;
      if (!run.render.ReadFrame(pixels, w, h)) {
        error = "no frame to read";
      } else {
        ok = WritePng((fs::path(dir) / shot.file).string(), pixels, w, h, error);
      }
    }
  }
  Platform::Shutdown();
  return ok;
}
