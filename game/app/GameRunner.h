#pragma once
// Runs the game binary: loads and checks the designer data, builds the scene and runs
// frames until the frame budget is spent or the game quits, then reports. The binary
// registers the game's types first (RegisterGameTypes).
#include <functional>
#include <memory>
#include <string>

#include "game/app/CommandLine.h"

class AssetDatabase;
class EngineSettings;
class RunSession;

class GameRunner {
 public:
  // Adds the autoplay bot to a built scene; the binary that links the bot sets it.
  using AutoplayHook = std::function<void(RunSession&)>;

  explicit GameRunner(CommandLine options, AutoplayHook autoplay = {});
  ~GameRunner();
  // The process exit code.
  int Run();

 private:
  int Validate();
  bool LoadAssets();
  bool PrepareDataDir();
  bool BuildScene(RunSession& run);
  const EngineSettings& Settings() const;
  // Clocks, frame rate and the desktop platform services, fresh for a run.
  void BeginRun() const;
  int RunHeadless();
  int RunWindowed();
  // --screenshot FILE --at-frame N: offscreen frames (also headless) until N, then the PNG.
  int RunScreenshot();
  void PrintSummary(int64_t frames, double wallSeconds) const;

  CommandLine options_;
  AutoplayHook autoplay_;
  std::unique_ptr<AssetDatabase> assets_;
};

// The shipped designer data: GALE_ASSETS from the environment, else the source tree's assets/.
std::string DefaultAssetsDir();
