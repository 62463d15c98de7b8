#pragma once
// Pause and resume for a game in progress, with an optional countdown before play goes
// on. Pauses when the application goes to the background; resumes by itself when it comes
// back if `autoResume`. Inert until StartGame: the game never calls it unless a scene
// wires it. Time runs on the unscaled clock, so a frozen game clock does not stop the
// countdown. Main thread.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class PauseController : public Behaviour {
 public:
  // Development runs stand in for the editor: they ignore the application's pause
  // notifications unless this is set.
  bool pauseInEditor = false;
  int32_t resumingCountdown = 0;  // seconds before play resumes; <= 0 resumes at once
  bool autoResume = false;

  Event<> onGamePaused;
  Event<> onGameResuming;
  Event<> onGameResumed;

  bool Started = false;
  bool Paused = false;
  bool Resuming = false;
  float resumingTime = 0.0f;  // unscaled clock when the countdown began

  void StartGame();
  void StopGame();
  // Only while enabled and started.
  void Pause();
  // At once without a countdown, otherwise after `resumingCountdown` seconds.
  void Resume();
  void Resumed();
  // Seconds left of the countdown; 0 once it has run out.
  float ResumingRemainingTime() const;

  void OnApplicationPause(bool pausing) override;
  void Update() override;

  static void Reflect(Reflector<PauseController>& r) {
    r.Field("pauseInEditor", &PauseController::pauseInEditor)
        .Field("resumingCountdown", &PauseController::resumingCountdown)
        .Field("autoResume", &PauseController::autoResume);
  }
};

}  // namespace Toolkit
