/*
 * Runs routines frame by frame and reads their progress from a shared list of event names.
 * Runner's routines append to the list around their waits, and the fixture empties it before each
 * test, so an expected list gives both which steps ran and their order. Starting a routine on an
 * active node runs it to its first wait within the call; Step then drives the frames that resume
 * it. The active count shows that finished or stopped routines are dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

// Outlives the runner, which some tests destroy.
std::vector<std::string> events;

class Runner : public Behaviour {
 public:
  Routine Scaled(float s) {
    events.push_back("begin");
    co_await WaitForSeconds(s);
    events.push_back("scaled");
  }
  Routine Unscaled(float s) {
    co_await WaitForSecondsRealtime(s);
    events.push_back("unscaled");
  }
  // Both waits can end in one frame: started after frame 1, it logs frame2 and end2 within the
  // next step.
  Routine Frames() {
    co_await NextFrame();
    events.push_back("frame" + std::to_string(Time::frameCount));
    co_await EndOfFrame();
    events.push_back("end" + std::to_string(Time::frameCount));
  }
  Routine Child() {
    co_await NextFrame();
    events.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    events.push_back("parent");
  }
  // Deactivating its own node doesn't cut the routine off mid-run: it goes on to its next wait and
  // isn't resumed from there.
  Routine StopsOwnNode() {
    node().SetActive(false);
    events.push_back("after-disable");
    co_await NextFrame();
    events.push_back("never");
  }
};

class RoutineTest : public SceneFixture {
 protected:
  RoutineTest() { events.clear(); }
  Runner* runner = MakeNode("R")->AddComponent<Runner>();
};

TEST_F(RoutineTest, ScaledWaitFreezesWithTimeScaleZeroWhileRealtimeGoesOn) {
  runner->StartRoutine(runner->Scaled(0.1f));
  runner->StartRoutine(runner->Unscaled(0.1f));
  EXPECT_EQ(events, (std::vector<std::string>{"begin"})) << "a routine runs at once to its first wait";
  Time::timeScale = 0.0f;
  Step(30, 0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "unscaled"}));
  Time::timeScale = 1.0f;
  // The 30 steps at scale zero don't count toward the scaled wait: 9 steps give 0.09 of the 0.1 s,
  // and two more pass it with room for float rounding.
  Step(9, 0.01f);
  EXPECT_EQ(events.size(), 2u);
  Step(2, 0.01f);
  EXPECT_EQ(events.back(), "scaled");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameNeverResumeInTheStartingFrame) {
  Step(1);
  runner->StartRoutine(runner->Frames());
  EXPECT_TRUE(events.empty());
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"frame2", "end2"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  runner->StartRoutine(runner->Parent());
  Step(1);
  // The parent resumes in the same frame its child ends, so one step finishes both.
  EXPECT_EQ(events, (std::vector<std::string>{"child", "parent"}));
  EXPECT_EQ(scene->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheNodeStopsItsRoutines) {
  runner->StartRoutine(runner->Scaled(0.05f));
  runner->StartRoutine(runner->StopsOwnNode());
  Step(10);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "after-disable"}));
  EXPECT_EQ(scene->Routines().ActiveCount(), 0u);
  runner->node().SetActive(true);
  runner->StartRoutine(runner->Scaled(0.0f));
  Step(1);
  EXPECT_EQ(events.back(), "scaled");
}

TEST_F(RoutineTest, StoppedByHandleAndByDestroy) {
  RoutineHandle h = runner->StartRoutine(runner->Scaled(0.05f));
  runner->StopRoutine(h);
  runner->StartRoutine(runner->Unscaled(0.05f));
  Destroy(&runner->node());
  Step(10);
  // The one event is from the first routine, which had run to its wait before it was stopped; the
  // second logs nothing until its wait ends.
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(scene->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StoppingOneOfSeveralByHandleLeavesTheOthersRunning) {
  // Stopping outside the frame's resume compacts the list at once.
  RoutineHandle first = runner->StartRoutine(runner->Scaled(0.05f));
  runner->StartRoutine(runner->Scaled(0.05f));
  runner->StartRoutine(runner->Unscaled(0.05f));
  runner->StopRoutine(first);
  EXPECT_EQ(scene->Routines().ActiveCount(), 2u);
  Step(10);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "begin", "scaled", "unscaled"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveNodeIsRefused) {
  runner->node().SetActive(false);
  EXPECT_FALSE(runner->StartRoutine(runner->Scaled(0.1f)));
  EXPECT_TRUE(log.Contains("[warning] Routine couldn't be started because the node R is inactive"));
}

}  // namespace
