#pragma once
// Where the event system reads the first touch from: the platform's touch input, or a
// script in tests. Positions are screen pixels, lower-left origin, y up.
#include "engine/core/math/Vector2.h"

enum class PointerPhase { NONE, BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct PointerState {
  PointerPhase phase = PointerPhase::NONE;
  Vector2 position;
};

class PointerInput {
 public:
  virtual ~PointerInput() = default;
  // The first touch as of this frame.
  virtual PointerState FirstPointer() const = 0;
};

// A touch driven by hand: each call sets the phase the next frame reads, and the phase
// then settles (began -> stationary, ended/cancelled -> none), as a finger would.
class ScriptedPointer final : public PointerInput {
 public:
  void Press(Vector2 p) { Set(PointerPhase::BEGAN, p); }
  void MoveTo(Vector2 p) { Set(PointerPhase::MOVED, p); }
  void Release() { Set(PointerPhase::ENDED, state_.position); }
  void Release(Vector2 p) { Set(PointerPhase::ENDED, p); }
  void Cancel() { Set(PointerPhase::CANCELED, state_.position); }

  PointerState FirstPointer() const override { return state_; }
  // Called once per frame after the frame read it.
  void Settle() {
    if (state_.phase == PointerPhase::BEGAN || state_.phase == PointerPhase::MOVED) state_.phase = PointerPhase::STATIONARY;
    if (state_.phase == PointerPhase::ENDED || state_.phase == PointerPhase::CANCELED) state_.phase = PointerPhase::NONE;
  }

 private:
  void Set(PointerPhase phase, Vector2 p) { state_ = {phase, p}; }
  PointerState state_;
};
