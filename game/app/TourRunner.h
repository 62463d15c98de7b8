#pragma once
// gale --tour DIR: plays the shipped game offscreen at 720 x 1280 with a fixed seed, drives
// it through its screens with scripted touches as a player would, and writes one PNG per
// screen state into DIR. Each state is one entry of the table in TourRunner.cpp: a file
// name and the player's actions from a fresh game (fresh data folder) up to that state.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math/Vector2.h"

class AssetDatabase;
class RunSession;
class ScriptedTouches;
class Node;
class Window;

// What a tour step can do: run frames, touch the screen, look at the scene.
class TourScript {
 public:
  using AutoplayHook = std::function<void(RunSession&)>;

  TourScript(RunSession& run, Window& window, ScriptedTouches& touches, Vector2 screen, AutoplayHook autoplay = {})
      : run_(run), window_(window), touches_(touches), screen_(screen), autoplay_(std::move(autoplay)) {}

  RunSession& Run() { return run_; }
  void Frames(int n);
  // Runs frames until `done` holds (answers true) or `maxFrames` have passed (false).
  bool FramesUntil(const std::function<bool()>& done, int maxFrames);
  // A tap at a point given as fractions of the screen (0,0 lower left, 1,1 upper right).
  void Tap(Vector2 at);
  // A tap on the middle of a user-interface element.
  void TapOn(const Node& element);
  void Press(Vector2 at);
  void MoveTo(Vector2 at);
  void Release();
  void Back();
  // From the start screen into a level being played (tapping play, as a player does).
  bool StartLevel();
  // Lets the autoplay bot play on from here, through touches; false in a build without it.
  bool LetBotPlay();

 private:
  Vector2 Pixels(Vector2 at) const { return {at.x * screen_.x, at.y * screen_.y}; }

  RunSession& run_;
  Window& window_;
  ScriptedTouches& touches_;
  Vector2 screen_;
  AutoplayHook autoplay_;
};

struct TourShot {
  const char* file;                        // written into the tour folder
  std::function<bool(TourScript&)> play;   // false: the state was not reached
};

// The screen states, in tour order.
const std::vector<TourShot>& TourShots();

class TourRunner {
 public:
  using BuildScene = std::function<bool(RunSession&)>;
  using BeginRun = std::function<void()>;

  TourRunner(const AssetDatabase& assets, std::string assetsDir, BuildScene build, BeginRun begin,
             TourScript::AutoplayHook autoplay = {})
      : assets_(assets),
        assetsDir_(std::move(assetsDir)),
        build_(std::move(build)),
        begin_(std::move(begin)),
        autoplay_(std::move(autoplay)) {}

  // Writes every shot into `dir` (created when missing) and prints their paths; the exit code.
  int Run(const std::string& dir);

 private:
  bool Shoot(const TourShot& shot, const std::string& dir, std::string& error);

  const AssetDatabase& assets_;
  std::string assetsDir_;
  BuildScene build_;
  BeginRun begin_;
  TourScript::AutoplayHook autoplay_;
};
