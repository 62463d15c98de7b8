/*
 * Carries a run of the game from parsed options to exit code. Run sets the process-wide switches,
 * loads the designer data and then picks one mode: validation, tour, screenshot, headless or
 * windowed. The last three share a pattern: BeginRun resets the global state, a RunSession is
 * created in an inner scope, BuildScene fills it, and the frame loop runs until quit or the frame
 * limit. After the loop the game is told that it leaves the foreground and the recording is
 * closed, both while the session still exists.
 */
#include "game/app/GameRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/RunStats.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/EngineSettings.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/window/FramePacer.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/DevRunOptions.h"
#include "game/app/LaunchClock.h"
#include "game/app/RunSession.h"
#include "game/app/SavedDataController.h"
#include "game/app/TourRunner.h"
#include "game/toolkit/PoolsManager.h"
#include "game/meta/UtcClock.h"

namespace fs = std::filesystem;

namespace {
// Quitting leaves the foreground as going to the background does: the game hears it once
// (time away is counted from here) unless it is in the background already.
void LeaveForeground(RunSession& run) {
  if (Application::isPaused) return;
  // Set before the broadcast, so code that hears of the pause already reads the new state.
  Application::isPaused = true;
  run.scene.BroadcastApplicationPause(true);
}
}  // namespace

std::string DefaultAssetsDir() {
  // A variable that is set but empty counts as not set, and the built-in folder is used.
  if (const char* env = std::getenv("GALE_ASSETS"); env && *env) return env;
  return GALE_SOURCE_ASSETS_DIR;
}

GameRunner::GameRunner(CommandLine options, AutoplayHook autoplay)
    : options_(std::move(options)), autoplay_(std::move(autoplay)) {}

GameRunner::~GameRunner() = default;

int GameRunner::Run() {
  if (options_.assetsDir.empty()) options_.assetsDir = DefaultAssetsDir();
  Application::isHeadless = options_.headless;
  Application::fixedSeed = options_.seed;
#ifndef NDEBUG
  Application::isDevelopmentRun = true;
#endif
  // Has to be settled before ChooseDevWeapon and DevRunOptions::Apply, which refuse their options
  // outside development runs.
  if (options_.dev) Application::isDevelopmentRun = true;
  // Rounded to whole ticks after the multiplication, so fractions of an hour work: 1.5 hours is
  // 5400 seconds' worth of ticks.
  UtcClock::systemOffsetTicks =
      static_cast<int64_t>(std::llround(options_.clockOffsetHours * 3600.0 * UtcClock::TICKS_PER_SECOND));
  // Answered before the data folder is touched, so a check takes no lock and can run beside a
  // game.
  if (options_.validate) return Validate();
  if (!LoadAssets()) return 1;
  if (!ChooseDevWeapon()) return 1;
  if (!options_.tourDir.empty()) {
    // Every shot plays in a fresh folder of its own: the player's folder is neither used nor
    // locked, so a tour runs beside a game (or another tour) and saves what it needs.
    TourRunner tour(*assets_, options_.assetsDir, [this](RunSession& run) { return BuildScene(run); },
                    [this] { BeginRun(); }, autoplay_);
    return tour.Run(options_.tourDir);
  }
  if (!PrepareDataDir()) return 1;
  int code = 0;
  if (!options_.screenshot.empty()) {
    code = RunScreenshot();
  } else {
    code = options_.headless ? RunHeadless() : RunWindowed();
  }
  // Reached when a mode fails as well as when it ends well. The sessions live inside the mode
  // methods, so they are already destroyed here.
  Platform::Shutdown();
  return code;
}

int GameRunner::Validate() {
  AssetDatabase db;
  const bool loaded = db.LoadAll(options_.assetsDir);
  std::vector<std::string> errors = db.Errors();
  // The scene the game starts from is data too: without it nothing can run.
  if (std::filesystem::is_directory(options_.assetsDir) && !db.Get<SceneAsset>(ScenePath())) {
    // Added only when the folder exists, so a wrong --assets path is not reported as a missing
    // scene as well.
    errors.push_back(options_.scene + ": expected the scene the game starts from (a SceneAsset), there is none");
  }
  if (!loaded || !errors.empty()) {
    for (const auto& e : errors) Log::Error(e);
    Log::Error(fmt::format("designer data under {} has {} fault(s)", options_.assetsDir, errors.size()));
    return 1;
  }
  Log::Info(fmt::format("designer data under {} is valid: {} assets", options_.assetsDir, db.Count()));
  return 0;
}

bool GameRunner::LoadAssets() {
  assets_ = std::make_unique<AssetDatabase>();
  if (!assets_->LoadAll(options_.assetsDir)) {
    for (const auto& e : assets_->Errors()) Log::Error(e);
    Log::Error("the designer data is broken; fix it (gale --validate lists every fault)");
    return false;
  }
  return true;
}

bool GameRunner::ChooseDevWeapon() {
  // The pointer is static and refers into this runner's assets, so it is cleared first and a run
  // without --weapon does not inherit an earlier choice.
  AppController::devWeapon = nullptr;
  if (options_.weapon.empty()) return true;
  if (!Application::isDevelopmentRun) {
    Log::Error("--weapon is for development runs: add --dev");
    return false;
  }
  // The name is completed to an asset path: "blower" looks up "items/weapons/blower".
  const auto* def = assets_->Get<WeaponDef>("items/weapons/" + options_.weapon);
  if (!def) {
    std::string names;
    if (const auto* meta = assets_->Get<MetaDef>("meta/MetaDef")) {
      for (const WeaponDef* w : meta->weapons) names += (names.empty() ? "" : ", ") + w->Name();
    }
    Log::Error("--weapon: no weapon \"" + options_.weapon + "\" (known: " + names + ")");
    return false;
  }
  AppController::devWeapon = def;
  return true;
}

// Only a folder that cannot be used stops the game. A lock held elsewhere, or one that could not
// be taken, leads to a warning and the run goes on.
bool GameRunner::PrepareDataDir() {
  std::string error;
  if (!DataFolder::Use(options_.dataDir, error)) {
    Log::Error("cannot use the data folder: " + error);
    return false;
  }
  DataFolderLock::Outcome outcome{};
  std::string why;
  // Comes after DataFolder::Use, so that the lock is taken on the folder chosen there. It is kept
  // in a member and so lasts beyond this method, through the run.
  folderLock_ = DataFolderLock::Acquire(Application::persistentDataPath, outcome, why);
  if (outcome == DataFolderLock::Outcome::HELD) {
    // Two writers would lose each other's progress: this one keeps its hands off.
    refuseWrites_ = why;
    Log::Warning(why + "; this instance plays without saving anything, and that instance's progress is left untouched");
  } else if (outcome == DataFolderLock::Outcome::FAILED) {
    Log::Warning("the data folder is not locked against a second instance: " + why);
  }
  return true;
}

const EngineSettings& GameRunner::Settings() const {
  // Static because a reference is returned: the fallback has to outlive the call. It is used when
  // the data holds no EngineSettings asset.
  static const EngineSettings defaults;
  const auto* settings = assets_->Get<EngineSettings>("settings/EngineSettings");
  return settings ? *settings : defaults;
}

// Called before the RunSession is created, since the scene's build already depends on what is set
// here. It sets the values anew each time, so nothing is carried over from an earlier run in the
// same process.
void GameRunner::BeginRun() const {
  Time::Reset();
  // LeaveForeground leaves this flag true when a run ends; without the reset the next run would
  // start paused.
  Application::isPaused = false;
  Application::targetFrameRate = Settings().defaultTargetFrameRate;
  Screen::safeTop = options_.safeArea[0];
  Screen::safeBottom = options_.safeArea[1];
  Screen::safeLeft = options_.safeArea[2];
  Screen::safeRight = options_.safeArea[3];
  DesktopPlatformOptions platform;
  platform.headless = options_.headless;
  // The canvas shows the placeholder video with its buttons (DesktopVideoAdScreen); the bot
  // does not tap them, so its videos end by themselves.
  platform.autoFinishVideos = options_.autoplay;
  // Filled by PrepareDataDir when another instance holds the lock, and empty otherwise. That is
  // why the folder is prepared before a run begins.
  platform.refuseWrites = refuseWrites_;
  Platform::InstallDesktop(platform);
  // The scene's build saves once, with the first frame.
  SavedDataController::deferBuildSaves = true;
}

bool GameRunner::StartAudioRecording(RunSession& run) const {
  // Assigned both ways, so a run without a recording clears it. AppSettings::Start reads it, so it
  // must be set before the scene is built.
  AppSettings::forceAudioOn = !options_.recordAudio.empty();
  if (options_.recordAudio.empty()) return true;
  std::string error;
  if (!run.audio.StartRecording(options_.recordAudio, error)) {
    Log::Error("cannot record the sound: " + error);
    return false;
  }
  return true;
}

void GameRunner::FinishAudioRecording(RunSession& run) const {
  if (!run.audio.IsRecording()) return;
  int64_t frames = 0;
  float peak = 0.0f;
  if (!run.audio.StopRecording(&frames, &peak)) {
    Log::Error("the sound recording " + options_.recordAudio + " could not be written completely");
    return;
  }
  // The length is frames divided by the sample rate: 96000 frames at 48000 per second are 2.00 s.
  // A peak of 0.5 shows as about -6.0 dBFS. Silence is given as -120, because the logarithm of 0
  // is minus infinity.
  Log::Info(fmt::format("sound recorded to {}: {:.2f} s, peak {:.1f} dBFS", options_.recordAudio,
                        static_cast<double>(frames) / run.audio.SampleRate(),
                        peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : -120.0));
}

// Assets are looked up without their extension, so "scenes/Main.json" becomes "scenes/Main". A
// path given without the extension is used unchanged.
std::string GameRunner::ScenePath() const {
  std::string path = options_.scene;
  if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
  return path;
}

// The order matters: recording starts first so that the sound is captured from the beginning, and
// the development options and the bot follow the scene because they work on its objects. A false
// answer has already been logged, and the caller only has to end the run.
bool GameRunner::BuildScene(RunSession& run) {
  if (!StartAudioRecording(run)) return false;
  const auto* sceneAsset = assets_->Get<SceneAsset>(ScenePath());
  if (!sceneAsset) {
    Log::Error("no scene " + options_.scene + " under " + options_.assetsDir);
    return false;
  }
  InstantiateScene(*sceneAsset, run.scene.Root());
  run.ui.PrepareThumbnails(*assets_);
  if (std::string error; !DevRunOptions::Apply(options_, error)) {
    Log::Error(error);
    return false;
  }
  if (options_.autoplay) {
    if (!autoplay_) {
      Log::Error("this build has no autoplay bot");
      return false;
    }
    autoplay_(run);
  }
  if (debugPanel_) debugPanel_(run, options_);
  return true;
}

std::unique_ptr<DebugOverlay> GameRunner::AttachOverlay(Window& window, RunSession& run) {
  std::string error;
  auto overlay = DebugOverlay::Attach(window, run.render, error);
  // The panel is a convenience, so a failure is a warning, and the callers carry on with a null
  // overlay.
  if (!overlay) Log::Warning("no testers' panel: " + error);
  return overlay;
}

int GameRunner::RunHeadless() {
  BeginRun();
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  {
    // The inner scope destroys the session before the clock is read below, so the wall time in the
    // summary includes building and tearing down the scene.
    RunSession run(*assets_, options_.assetsDir, CreateNullRenderDevice(), AudioDeviceKind::NULL_DEVICE);
    if (!BuildScene(run)) return 1;
    while (!Application::QuitRequested() && (options_.frames < 0 || frames < options_.frames)) {
      // Each frame advances by the same configured length however long it took to compute, so the
      // run does not depend on the speed of the machine.
      run.loop.Frame(Settings().headlessFrameLength);
      ++frames;
      if (frames == 1) NoteFirstFrameShown();
      if (frameHook_) frameHook_(run);
    }
    LeaveForeground(run);
    FinishAudioRecording(run);
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintSummary(frames, wall);
  return 0;
}

int GameRunner::RunWindowed() {
  BeginRun();
  std::string error;
  auto window = Window::Open(WindowConfig{}, error);
  if (!window) {
    Log::Error(error + "; run with --headless to play without a window");
    return 1;
  }
  auto device = CreateGlRenderDevice(GlDeviceOptions{}, error);
  if (!device) {
    Log::Error("cannot draw: " + error + "; run with --headless to play without a window");
    return 1;
  }
  int64_t frames = 0;
  {
    // The session takes over the device, and the inner scope ends it while the window is still
    // open.
    RunSession run(*assets_, options_.assetsDir, std::move(device), AudioDeviceKind::SDL);
    if (!BuildScene(run)) return 1;
    // Declared after the session, so it is destroyed before the renderer it was attached to.
    auto overlay = AttachOverlay(*window, run);
    FramePacer pacer;
    while (!Application::QuitRequested() && (options_.frames < 0 || frames < options_.frames)) {
      window->PumpEvents(run.input, run.scene);
      const float dt = pacer.WaitNextFrame();
      if (window->IsPaused()) continue;  // minimised: no frames, the pacer keeps us idle
      run.render.SetFrameSize(window->DrawableWidth(), window->DrawableHeight());
      run.loop.Frame(dt);
      window->SwapBuffers();
      // Turns skipped while minimised do not get here, so --frames counts the frames that were
      // shown.
      ++frames;
      if (frames == 1) NoteFirstFrameShown();
    }
    LeaveForeground(run);
    FinishAudioRecording(run);
  }
  return 0;
}

int GameRunner::RunScreenshot() {
  if (options_.screenshotFrame < 1) {
    Log::Error("--screenshot needs --at-frame N with N >= 1");
    return 1;
  }
  BeginRun();
  WindowConfig config;
  config.offscreen = true;
  config.width = 720;
  config.height = 1280;
  std::string error;
  auto window = Window::Open(config, error);
  auto device = window ? CreateGlRenderDevice(GlDeviceOptions{}, error) : nullptr;
  if (!device) {
    Log::Error("cannot render offscreen for --screenshot: " + error);
    return 1;
  }
  // The run always reaches the screenshot's frame. With --at-frame 10, --frames 3 still plays 10
  // frames and --frames 100 plays on to 100; without --frames the value is -1 and the screenshot's
  // frame wins.
  const int64_t last = std::max(options_.screenshotFrame, options_.frames);
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  bool written = false;
  {
    RunSession run(*assets_, options_.assetsDir, std::move(device), AudioDeviceKind::NULL_DEVICE);
    if (!BuildScene(run)) return 1;
    auto overlay = AttachOverlay(*window, run);
    run.render.SetFrameSize(config.width, config.height);
    while (!Application::QuitRequested() && frames < last) {
      window->PumpEvents(run.input, run.scene);
      // Only the screenshot's frame is drawn; the others are played as they would be.
      run.render.SetDrawing(frames + 1 == options_.screenshotFrame);
      run.loop.Frame(Settings().headlessFrameLength);
      ++frames;
      if (frames == 1) NoteFirstFrameShown();
      // `frames` has just been raised, so this matches the frame that was drawn: for --at-frame 5,
      // drawing was switched on while `frames` was 4.
      if (frames == options_.screenshotFrame) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // The file is written only if the pixels could be read. When reading fails, WritePng never
        // runs and `error` is still empty, which is why the message falls back to "no frame".
        if (!run.render.ReadFrame(pixels, w, h) || !WritePng(options_.screenshot, pixels, w, h, error)) {
          Log::Error("screenshot not written: " + (error.empty() ? std::string("no frame") : error));
          return 1;
        }
        Log::Info(fmt::format("screenshot of frame {} written to {} ({}x{})", frames, options_.screenshot, w, h));
        written = true;
      }
    }
    LeaveForeground(run);
    FinishAudioRecording(run);
  }
  // A failed write has already returned above, so this case means the game asked to quit before
  // the screenshot's frame.
  if (!written) {
    Log::Error(fmt::format("the game quit at frame {} before the screenshot frame {}", frames, options_.screenshotFrame));
    return 1;
  }
  if (options_.headless) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintSummary(frames, wall);
  }
  return 0;
}

void GameRunner::NoteFirstFrameShown() {
  firstFrameSeconds_ = LaunchClock::SecondsSinceMark();
  // Also serves as the mark that a frame was shown: PrintSummary leaves out both first-frame
  // values while this is 0.
  firstFrameUnixNanos_ = LaunchClock::UnixNanosNow();
}

void GameRunner::PrintSummary(int64_t frames, double wallSeconds) const {
  // The doubled brace is how fmt writes a single one. The object stays open here and is closed
  // once the last counter is added.
  std::string line = fmt::format(R"({{"frames":{},"game_time_s":{:.4f},"wall_time_s":{:.4f})", frames,
                                 static_cast<double>(Time::time), wallSeconds);
  if (firstFrameUnixNanos_ != 0) {
    line += fmt::format(R"(,"first_frame_s":{:.4f},"first_frame_unix_ns":{})", firstFrameSeconds_,
                        firstFrameUnixNanos_);
  }
  // These three come first and in a fixed order. The loop over all counters skips them, so no key
  // appears twice in the object.
  for (const char* key : {"levels_won", "levels_lost", "kills"}) {
    line += fmt::format(R"(,"{}":{})", key, RunStats::Get(key));
  }
  line += fmt::format(R"(,"instantiated":{},"pool_reuses":{})", InstantiatedTreeCount(),
                      Toolkit::PoolsManager::ReusedCount());
  for (const auto& [key, value] : RunStats::All()) {
    if (key == "levels_won" || key == "levels_lost" || key == "kills") continue;
    line += fmt::format(R"(,"{}":{})", key, value);
  }
  line += "}\n";
  // The summary goes to standard output while the log uses standard error, so a script can read
  // the JSON line on its own.
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}
