#pragma once
// One iteration of the game loop over a scene:
//   1. fixed steps owed by the accumulator, each FixedUpdate then the systems' FixedStep
//   2. systems' BeginFrame (input), Start for new behaviours, Update
//   3. routines whose waits are over, LateUpdate, systems' Render
//   4. end-of-frame routines, deferred destroys, systems' EndFrame, AtEndOfFrame work
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"

class Scene;

// Whole fixed steps from elapsed scaled time, with a cap so a slow frame cannot snowball.
class FixedStepAccumulator {
 public:
  // stepLength [Limit: > 0], maxStepsPerFrame [Limit: >= 1]
  void Configure(float stepLength, int maxStepsPerFrame);
  // Adds elapsed scaled time and answers how many steps are owed now.
  int Advance(float scaledDelta);
  float StepLength() const { return step_; }
  int MaxSteps() const { return maxSteps_; }

 private:
  float step_ = 0.02f;
  int maxSteps_ = 8;
  double pending_ = 0.0;
};

class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene);
  void AddSystem(EngineSystem& system);  // not owned; must outlive the loop
  void ConfigureFixedStep(float stepLength, int maxStepsPerFrame);
  // Runs one frame that lasted `unscaledDelta` real seconds.
  void Frame(float unscaledDelta);
  Scene& GetScene() { return scene_; }

  // Runs `work` once at the very end of the frame being run, after everything else in it
  // (work that many changes of one frame share, such as writing a file); at once when no
  // frame is running.
  static void AtEndOfFrame(std::function<void()> work);
  static bool InFrame() { return inFrame_; }

 private:
  Scene& scene_;
  std::vector<EngineSystem*> systems_;
  FixedStepAccumulator accumulator_;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  static inline bool inFrame_ = false;
  static inline std::vector<std::function<void()>> endOfFrame_;
};
