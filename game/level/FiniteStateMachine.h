#pragma once
// The toolkit's finite-state machine. Timing is on the game clock (Time::time).
//
// SetState does not compare with the current state: setting it again leaves and re-enters
// it. CurrentState is assigned before the start action runs, so a start action may set
// another state; the last state set wins.
#include "engine/core/Time.h"
#include "game/level/StateBase.h"

namespace Toolkit {

template <class T>
class FiniteStateMachine {
 public:
  T* CurrentState = nullptr;  // not owned
  float currentStateStartTime = 0.0f;

  // Null is ignored.
  void SetState(T* state) {
    if (!state) return;
    if (CurrentState) CurrentState->Leave();
    currentStateStartTime = Time::time;
    CurrentState = state;
    state->Enter();
  }

  void Update() {
    if (!CurrentState) return;
    CurrentState->Update();
    // The update action may have set another state: that one's timer is the one checked.
    if (CurrentState->NextState && CurrentState->MaxDuration <= GetCurrentStateDuration()) {
      SetState(CurrentState->NextState);
    }
  }

  float GetCurrentStateDuration() const { return Time::time - currentStateStartTime; }
};

}  // namespace Toolkit
