#pragma once
// Runs the game binary: loads and checks the designer data, builds the scene and runs
// frames until the frame budget is spent or the game quits, then reports. The binary
// registers the game's types first (RegisterGameTypes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/app/CommandLine.h"

class AssetDatabase;
class DebugOverlay;
class DataFolderLock;
class EngineSettings;
class RunSession;
class Window;

class GameRunner {
 public:
  // Adds the autoplay bot to a built scene; the binary that links the bot sets it.
  using AutoplayHook = std::function<void(RunSession&)>;

  // Adds the testers' panel to a built scene (it fills the overlay of runs that draw, and
  // applies the development options in every run). The binary that links the panel sets it.
  using DebugPanelHook = std::function<void(RunSession&, const CommandLine&)>;

  // Called after every headless frame (a benchmark's measurements).
  using FrameHook = std::function<void(RunSession&)>;

  explicit GameRunner(CommandLine options, AutoplayHook autoplay = {});
  void SetDebugPanel(DebugPanelHook hook) { debugPanel_ = std::move(hook); }
  void SetFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
  ~GameRunner();
  // The process exit code.
  int Run();

 private:
  int Validate();
  bool LoadAssets();
  // --weapon NAME: the weapon every run starts with; false (logged) for an unknown name.
  bool ChooseDevWeapon();
  bool PrepareDataDir();
  // The --scene file as an asset path ("scenes/Main").
  std::string ScenePath() const;
  bool BuildScene(RunSession& run);
  // The overlay of a drawing run, for the panel; null when it cannot start.
  static std::unique_ptr<DebugOverlay> AttachOverlay(Window& window, RunSession& run);
  // --record-audio: the mixed sound of the run goes to the file.
  bool StartAudioRecording(RunSession& run) const;
  void FinishAudioRecording(RunSession& run) const;
  const EngineSettings& Settings() const;
  // Clocks, frame rate and the desktop platform services, fresh for a run.
  void BeginRun() const;
  int RunHeadless();
  int RunWindowed();
  // --screenshot FILE --at-frame N: frames played (also headless) until N, only N drawn
  // offscreen, then the PNG.
  int RunScreenshot();
  // The end of the first frame (drawn, or played headless): what the player waited for.
  void NoteFirstFrameShown();
  // The summary line; first_frame_s counts from main()'s start (LaunchClock), and
  // first_frame_unix_ns is the real clock then, for a script that stamped the process's start.
  void PrintSummary(int64_t frames, double wallSeconds) const;

  CommandLine options_;
  AutoplayHook autoplay_;
  DebugPanelHook debugPanel_;
  FrameHook frameHook_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<DataFolderLock> folderLock_;
  std::string refuseWrites_;  // why this instance must not write to the data folder
  double firstFrameSeconds_ = 0.0;
  int64_t firstFrameUnixNanos_ = 0;  // 0 until the first frame is shown
};

// The shipped designer data: GALE_ASSETS from the environment, else the source tree's assets/.
std::string DefaultAssetsDir();
