#include "game/app/GameRunner.h"

#include <fmt/format.h>

#include <chrono>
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
#include "game/app/RegisterGameTypes.h"

namespace fs = std::filesystem;

std::string DefaultAssetsDir() {
  if (const char* env = std::getenv("GALE_ASSETS"); env && *env) return env;
  return GALE_SOURCE_ASSETS_DIR;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/Gale";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/Gale";
  return "gale-data";
}

GameRunner::GameRunner(CommandLine options) : options_(std::move(options)) {}

GameRunner::~GameRunner() = default;

int GameRunner::Run() {
  RegisterGameTypes();
  if (options_.assetsDir.empty()) options_.assetsDir = DefaultAssetsDir();
  Application::isHeadless = options_.headless;
  Application::fixedSeed = options_.seed;
#ifndef NDEBUG
  Application::isDevelopmentRun = true;
#endif
  if (options_.dev) Application::isDevelopmentRun = true;
  if (options_.validate) return Validate();
  if (!LoadAssets()) return 1;
  if (!PrepareDataDir()) return 1;
  return options_.headless ? RunHeadless() : RunWindowed();
}

int GameRunner::Validate() {
  AssetDatabase db;
  if (!db.LoadAll(options_.assetsDir)) {
    for (const auto& e : db.Errors()) Log::Error(e);
    Log::Error(fmt::format("designer data under {} has {} fault(s)", options_.assetsDir, db.Errors().size()));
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

bool GameRunner::PrepareDataDir() {
  std::string dir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    Log::Error("cannot use the data folder " + dir + ": " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  Application::persistentDataPath = dir;
  return true;
}

bool GameRunner::BuildScene(Scene& scene) {
  std::string path = options_.scene;
  if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
  const auto* sceneAsset = assets_->Get<SceneAsset>(path);
  if (!sceneAsset) {
    Log::Error("no scene " + options_.scene + " under " + options_.assetsDir);
    return false;
  }
  for (const auto& root : sceneAsset->Roots()) Instantiate(*root, &scene.Root());
  return true;
}

int GameRunner::RunHeadless() {
  const auto* settings = assets_->Get<EngineSettings>("settings/EngineSettings");
  EngineSettings defaults;
  if (!settings) settings = &defaults;
  Time::Reset();
  Application::targetFrameRate = settings->defaultTargetFrameRate;
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  {
    Scene scene;
    FrameLoop loop(scene);
    loop.ConfigureFixedStep(settings->fixedDeltaTime, settings->maxFixedStepsPerFrame);
    if (!BuildScene(scene)) return 1;
    while (!Application::QuitRequested() && (options_.frames < 0 || frames < options_.frames)) {
      loop.Frame(settings->headlessFrameLength);
      ++frames;
    }
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintSummary(frames, wall);
  return 0;
}

int GameRunner::RunWindowed() {
  Log::Error("no window can be opened by this build yet; run with --headless");
  return 1;
}

void GameRunner::PrintSummary(int64_t frames, double wallSeconds) const {
  std::string line = fmt::format(R"({{"frames":{},"game_time_s":{:.4f},"wall_time_s":{:.4f})", frames,
                                 static_cast<double>(Time::time), wallSeconds);
  for (const char* key : {"levels_won", "levels_lost", "kills"}) {
    line += fmt::format(R"(,"{}":{})", key, RunStats::Get(key));
  }
  for (const auto& [key, value] : RunStats::All()) {
    if (key == "levels_won" || key == "levels_lost" || key == "kills") continue;
    line += fmt::format(R"(,"{}":{})", key, value);
  }
  line += "}\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}
