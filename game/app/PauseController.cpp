/*
 * Moves a started game between playing, paused and counting down to resume, raising an event at
 * each step. Paused stays true through the countdown, until Resumed() clears it.
 */
#include "game/app/PauseController.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Toolkit {

void PauseController::StartGame() {
  Resuming = false;
  Started = true;
  Paused = false;
}

void PauseController::StopGame() {
  Resuming = false;
  Started = false;
  Paused = false;
}

void PauseController::OnApplicationPause(bool pausing) {
  if (Application::isDevelopmentRun && !pauseInEditor) return;
  if (pausing) {
    if (!Paused && Started) Pause();
  } else if (Paused && Started && autoResume) {
    Resume();
  }
}

void PauseController::Pause() {
  if (!Enabled() || !Started) return;
  Resuming = false;
  // Listeners run before the flag changes, so they still read Paused as false.
  onGamePaused.Invoke();
  Paused = true;
}

void PauseController::Resume() {
  if (resumingCountdown <= 0) {
    Resumed();
    return;
  }
  Resuming = true;
  onGameResuming.Invoke();
  resumingTime = Time::unscaledTime;
}

void PauseController::Resumed() {
  Resuming = false;
  onGameResumed.Invoke();
  Paused = false;
}

// With a countdown of 3, the first update more than 3 unscaled seconds after Resume() ends the
// pause; exactly 3 still waits.
void PauseController::Update() {
  if (Resuming && Time::unscaledTime - resumingTime > static_cast<float>(resumingCountdown)) Resumed();
}

float PauseController::ResumingRemainingTime() const {
  const float elapsed = Time::unscaledTime - resumingTime;
  const float countdown = static_cast<float>(resumingCountdown);
  return elapsed > countdown ? 0.0f : countdown - elapsed;
}

}  // namespace Toolkit
