/*
 * Drives a two-state machine and checks the order of its actions and its timed change of state.
 * The fixture makes both states write to one trace, so a test calls SetState or Update and then
 * compares the history. Time is a global that the tests set by hand and the fixture resets before
 * and after, so no clock value leaks into the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/level/FiniteStateMachine.h"

namespace {

struct TestState : Toolkit::StateBase<TestState> {};

class FiniteStateMachineTest : public ::testing::Test {
 protected:
  FiniteStateMachineTest() {
    Time::Reset();
    for (auto [state, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
      // The actions outlive this loop, so they capture their own copy of the name.
      std::string n = name;
      state->startAction = [this, n] { trace.push_back("enter " + n); };
      state->leaveAction = [this, n] { trace.push_back("leave " + n); };
    }
  }
  ~FiniteStateMachineTest() override { Time::Reset(); }

  Toolkit::FiniteStateMachine<TestState> fsm;
  TestState a, b;
  std::vector<std::string> trace;
};

TEST_F(FiniteStateMachineTest, NullIsIgnoredAndSameStateLeavesAndReenters) {
  fsm.SetState(nullptr);
  EXPECT_EQ(fsm.CurrentState, nullptr);
  fsm.Update();  // no state: nothing
  fsm.SetState(&a);
  Time::time = 2.0f;
  fsm.SetState(&a);
  fsm.SetState(nullptr);
  EXPECT_EQ(fsm.CurrentState, &a);
  EXPECT_EQ(fsm.currentStateStartTime, 2.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "leave a", "enter a"}));
}

TEST_F(FiniteStateMachineTest, StartActionMaySetAnotherStateAndTheLastOneWins) {
  // Replaces the fixture's action, so it must write its own trace entry before it asks for b.
  a.startAction = [this] {
    trace.push_back("enter a");
    fsm.SetState(&b);
  };
  fsm.SetState(&a);
  EXPECT_EQ(fsm.CurrentState, &b);
  EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "leave a", "enter b"}));
}

TEST_F(FiniteStateMachineTest, AutoTransitionFiresOnceMaxDurationHasElapsed) {
  int updates = 0;
  a.updateAction = [&] { ++updates; };
  a.SetAutoTransition(&b, 1.0f);
  Time::time = 10.0f;
  fsm.SetState(&a);
  Time::time = 10.5f;
  fsm.Update();
  EXPECT_EQ(fsm.CurrentState, &a);
  EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.5f);
  Time::time = 11.0f;  // exactly the duration: the automatic transition is inclusive
  fsm.Update();
  EXPECT_EQ(fsm.CurrentState, &b);
  // The update action ran at 10.5 and again at 11.0, in the very Update that left the state.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(trace.back(), "enter b");
}

}  // namespace
