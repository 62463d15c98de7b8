/*
 * Takes PauseController through pausing, the resume countdown and the application's background
 * notifications. Its three events are recorded as strings in one list, so a comparison checks
 * their order and their number together. StartGame has to come before a pause can take effect, and
 * most tests call it first. Time is advanced by hand through Step, which makes the countdown
 * exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/app/PauseController.h"
#include "tests/support/SceneFixture.h"

namespace {

using Toolkit::PauseController;

class PauseControllerTest : public SceneFixture {
 protected:
  PauseControllerTest() {
    Application::isDevelopmentRun = false;
    pause = MakeNode("Pause")->AddComponent<PauseController>();
    pause->autoResume = true;
    pause->onGamePaused.Subscribe([this] { events.push_back("paused"); });
    pause->onGameResuming.Subscribe([this] { events.push_back("resuming"); });
    pause->onGameResumed.Subscribe([this] { events.push_back("resumed"); });
    Step(1);
  }
  // The flag is global and one test turns it on, so it is put back here for whatever runs next in
  // the same process.
  ~PauseControllerTest() override { Application::isDevelopmentRun = false; }

  PauseController* pause = nullptr;
  std::vector<std::string> events;
};

TEST_F(PauseControllerTest, CountdownRunsOnTheUnscaledClockAndResumesOnTheFirstFrameAfterIt) {
  pause->resumingCountdown = 3;
  pause->StartGame();
  pause->Pause();
  Time::timeScale = 0.0f;  // a paused game usually freezes its clock; the countdown must not care
  pause->Resume();
  EXPECT_TRUE(pause->Resuming);
  EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 3.0f);
  // Six half-second steps bring the remaining time from 3.0 to exactly 0.0. The game is still
  // paused on the frame that reaches zero; the seventh step resumes it.
  for (int half = 1; half <= 6; ++half) {
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 3.0f - 0.5f * static_cast<float>(half));
    EXPECT_TRUE(pause->Paused) << "resumed after " << 0.5f * static_cast<float>(half) << " s";
  }
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming"}));
  Step(1, 0.5f);
  EXPECT_FALSE(pause->Paused);
  EXPECT_FALSE(pause->Resuming);
  EXPECT_EQ(pause->ResumingRemainingTime(), 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming", "resumed"}));
}

TEST_F(PauseControllerTest, WithoutCountdownResumeIsImmediate) {
  pause->resumingCountdown = 0;
  pause->StartGame();
  pause->Pause();
  // No frame is stepped after this call, so the resume must happen inside it, and the resuming
  // event is skipped.
  pause->Resume();
  EXPECT_FALSE(pause->Paused);
  EXPECT_FALSE(pause->Resuming);
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));
}

TEST_F(PauseControllerTest, BackgroundPausesAStartedGameAndTheForegroundResumesIt) {
  scene->BroadcastApplicationPause(true);
  EXPECT_FALSE(pause->Paused) << "a pause before StartGame does nothing";
  EXPECT_TRUE(events.empty());

  pause->StartGame();
  scene->BroadcastApplicationPause(true);
  scene->BroadcastApplicationPause(true);  // already paused: no second event
  EXPECT_TRUE(pause->Paused);
  scene->BroadcastApplicationPause(false);
  EXPECT_FALSE(pause->Paused);
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));

  // The earlier events are dropped so that the next phases are judged by their own.
  events.clear();
  pause->autoResume = false;
  scene->BroadcastApplicationPause(true);
  scene->BroadcastApplicationPause(false);
  EXPECT_TRUE(pause->Paused) << "without autoResume the player resumes";

  events.clear();
  // Stopping clears all three flags without raising an event: the list was emptied just before and
  // is still empty after the next background notification.
  pause->StopGame();
  EXPECT_FALSE(pause->Paused || pause->Started || pause->Resuming);
  scene->BroadcastApplicationPause(true);
  EXPECT_TRUE(events.empty());
}

TEST_F(PauseControllerTest, PauseNeedsTheBehaviourEnabled) {
  pause->StartGame();
  // The game has been started, so the disabled behaviour is the one reason left for the pause to
  // be ignored.
  pause->SetEnabled(false);
  pause->Pause();
  EXPECT_FALSE(pause->Paused);
  EXPECT_TRUE(events.empty());
}

TEST_F(PauseControllerTest, DevelopmentRunsIgnoreNotificationsUnlessAsked) {
  Application::isDevelopmentRun = true;
  pause->StartGame();
  scene->BroadcastApplicationPause(true);
  EXPECT_FALSE(pause->Paused);
  // This setting outweighs the development flag, so the same notification that was ignored above
  // now pauses the game.
  pause->pauseInEditor = true;
  scene->BroadcastApplicationPause(true);
  EXPECT_TRUE(pause->Paused);
}

}  // namespace
