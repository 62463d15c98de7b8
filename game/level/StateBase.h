#pragma once
// A state of the toolkit's finite-state machine, parameterised by the concrete state type.
// Actions are optional; an automatic transition to NextState fires once MaxDuration
// seconds of game time have passed in the state.
#include <functional>

namespace Toolkit {

template <class T>
class StateBase {
 public:
  float MaxDuration = 0.0f;
  T* NextState = nullptr;  // not owned; states live as long as their machine's owner

  std::function<void()> startAction;
  std::function<void()> updateAction;
  std::function<void()> leaveAction;

  void SetAutoTransition(T* nextState, float duration) {
    NextState = nextState;
    MaxDuration = duration;
  }

  void Enter() {
    if (startAction) startAction();
  }
  void Update() {
    if (updateAction) updateAction();
  }
  void Leave() {
    if (leaveAction) leaveAction();
  }
};

}  // namespace Toolkit
