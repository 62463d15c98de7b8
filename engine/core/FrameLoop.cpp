/*
 * Drives one frame: fixed steps first, then input, updates, routines, rendering, destroys and
 * deferred work. The accumulator turns uneven frame lengths into whole fixed steps and carries the
 * remainder over. The Time globals are switched to fixed-step values for the steps and back to
 * frame values before the systems' BeginFrame.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

void FixedStepAccumulator::Configure(float stepLength, int maxStepsPerFrame) {
  step_ = std::max(stepLength, 1e-4f);
  maxSteps_ = std::max(maxStepsPerFrame, 1);
}

int FixedStepAccumulator::Advance(float scaledDelta) {
  pending_ += std::max(scaledDelta, 0.0f);
  // With a step of 0.02, a delta of 0.05 gives 2 steps and leaves 0.01. The small addend keeps
  // rounding from losing a step that is due.
  int steps = static_cast<int>(pending_ / step_ + 1e-6);
  if (steps > maxSteps_) {
    // Drop the time we cannot catch up with rather than owing it forever.
    steps = maxSteps_;
    pending_ = 0.0;
  } else {
    pending_ -= steps * static_cast<double>(step_);
    // That addend can grant a step slightly early, which leaves a tiny negative remainder.
    if (pending_ < 0.0) pending_ = 0.0;
  }
  return steps;
}

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {
  accumulator_.Configure(Time::fixedDeltaTime, 8);
}

void FrameLoop::AddSystem(EngineSystem& system) { systems_.push_back(&system); }

void FrameLoop::ConfigureFixedStep(float stepLength, int maxStepsPerFrame) {
  accumulator_.Configure(stepLength, maxStepsPerFrame);
  Time::fixedDeltaTime = accumulator_.StepLength();
}

void FrameLoop::AtEndOfFrame(std::function<void()> work) {
  // Outside a frame there is nothing to wait for, so the work runs at once.
  if (!inFrame_) {
    work();
    return;
  }
  endOfFrame_.push_back(std::move(work));
}

void FrameLoop::Frame(float unscaledDelta) {
  inFrame_ = true;
  unscaledDelta = std::max(unscaledDelta, 0.0f);
  const float scaledDelta = unscaledDelta * std::max(Time::timeScale, 0.0f);
  ++Time::frameCount;
  unscaledTime_ += unscaledDelta;
  time_ += scaledDelta;
  Time::unscaledDeltaTime = unscaledDelta;
  Time::unscaledTime = static_cast<float>(unscaledTime_);

  // Starts first, so that nothing gets a FixedUpdate before its Start.
  scene_.RunStart();
  Time::fixedDeltaTime = accumulator_.StepLength();
  const int steps = accumulator_.Advance(scaledDelta);
  Time::inFixedTimeStep = true;
  Time::deltaTime = Time::fixedDeltaTime;
  for (int i = 0; i < steps; ++i) {
    fixedTime_ += Time::fixedDeltaTime;
    Time::fixedTime = static_cast<float>(fixedTime_);
    Time::time = static_cast<float>(fixedTime_);
    scene_.RunFixedUpdate();
    for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime);
  }
  Time::inFixedTimeStep = false;
  Time::time = static_cast<float>(time_);
  Time::deltaTime = scaledDelta;

  for (EngineSystem* s : systems_) s->BeginFrame();
  // Catches behaviours that became ready during the fixed steps or BeginFrame, so they start
  // before their first Update.
  scene_.RunStart();
  scene_.RunUpdate();
  scene_.Routines().ResumeTimed();
  scene_.RunLateUpdate();
  for (EngineSystem* s : systems_) s->Render();
  scene_.Routines().ResumeEndOfFrame();
  scene_.RunDestroys();
  for (EngineSystem* s : systems_) s->EndFrame();
  // By index: work may queue more work, which runs in this pass too.
  for (std::size_t i = 0; i < endOfFrame_.size(); ++i) {
    // Moved out before the call because work that queues more may reallocate the vector, which
    // would move the function while it runs.
    auto work = std::move(endOfFrame_[i]);
    work();
  }
  endOfFrame_.clear();
  inFrame_ = false;
}
