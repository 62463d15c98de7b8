#pragma once
// An engine module that takes part in the frame (physics, input, rendering, audio).
// Systems run in the order they were added to the frame loop.

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Once per fixed step, after the behaviours' FixedUpdate (the physics step and its callbacks).
  virtual void FixedStep(float /*dt*/) {}
  // Once per frame before Start and Update (input).
  virtual void BeginFrame() {}
  // Once per frame after LateUpdate.
  virtual void Render() {}
  // Once per frame after end-of-frame routines and destroys.
  virtual void EndFrame() {}
};
