/*
 * Steps the level controller's state machine through warmup, play, section ending, transition,
 * victory and game over, and checks the events, log lines and run statistics on the way. The
 * sections are bare nodes without enemies, so tests end them by calling EndSection and let the
 * durations set in the fixture carry the run onward. Most tests begin with StartRun, which leaves
 * a started run and empty recordings. Steps of 0.25 s are used for timing because that value is
 * exact in binary, so sums such as 0.5 and 1.0 hit the limits precisely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RunStats.h"
#include "engine/core/Time.h"
#include "game/level/CoreController.h"
#include "tests/game/level/CoreControllerRig.h"
#include "tests/support/SceneFixture.h"

namespace {

class CoreControllerTest : public SceneFixture {
 protected:
  // The run statistics are shared beyond one test, so they are cleared here and again in the
  // destructor. The definition is filled in before the controller is added, because Awake runs
  // inside Add and already takes the fever capacity from it. The controller keeps a pointer to
  // `def`, so a test may still change other values later.
  CoreControllerTest() {
    RunStats::Clear();
    def.sectionEndingDuration = 0.5f;
    def.sectionTransitionDuration = 1.0f;
    def.feverStartScore = 20;
    core = CoreControllerRig::Add(*scene, &def);
    CoreControllerRig::RecordEvents(*core, events,
                                    {"warmup", "started", "won", "over", "sectionStarted", "completed", "changed", "revive"});
  }
  ~CoreControllerTest() override { RunStats::Clear(); }

  // A run of `sections` sections, started.
  void StartRun(int sections) {
    // Warmup comes first because it empties the section list; sections added before it would be
    // lost. Go follows once they are in place.
    core->Warmup(0);
    for (int i = 0; i < sections; ++i) {
      core->currentLevel.push_back(core->levelRoot->CreateChild("S" + std::to_string(i))->AddComponent<Section>());
    }
    core->Go();
    // Drops what warmup and start recorded, so tests list only what they cause themselves.
    events.clear();
    log.Clear();
  }
  GameStateType* State() const { return core->GameStateMachine.CurrentState; }

  CoreDef def;
  CoreController* core = nullptr;
  std::vector<std::string> events;
};

TEST_F(CoreControllerTest, WarmupBuildsTheRunAndGoStartsIt) {
  EXPECT_EQ(core->NextFeverStartScore, 20);
  core->Warmup(7);
  EXPECT_EQ(State(), &core->GS_WARMUP);
  EXPECT_EQ(core->CurrentLevelIdx, 7);
  EXPECT_EQ(events, (std::vector<std::string>{"sectionStarted", "warmup"}));
  // Listeners run before the state changes, so one that reads the state during this event still
  // sees warmup.
  core->onGameStarted.Subscribe([this] { EXPECT_EQ(State(), &core->GS_WARMUP); });
  core->Go();
  EXPECT_EQ(State(), &core->GS_STARTED);
  EXPECT_EQ(events.back(), "started");
  EXPECT_TRUE(log.Contains("[info] Enter Game"));
}

TEST_F(CoreControllerTest, SectionEndingWaitsStrictlyLongerThanItsDurationThenOneSectionRunIsWon) {
  StartRun(1);
  core->EndSection();
  EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
  // Two steps add up to exactly 0.5 s, which is not yet longer than the duration; the third makes
  // 0.75 s and ends the state.
  Step(2, 0.25f);  // exactly 0.5 s in the state
  EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
  Step(1, 0.25f);
  EXPECT_EQ(State(), &core->GS_WON);
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "changed", "won"}));
  // The index moves one past the only section, yet CurrentSection still returns that last one
  // instead of reading beyond the list.
  EXPECT_EQ(core->CurrentSectionIndex, 1);
  EXPECT_EQ(core->CurrentSection(), core->currentLevel[0].Get());
  EXPECT_TRUE(log.Contains("[info] VICTORY"));
  EXPECT_EQ(RunStats::Get("levels_won"), 1.0);
}

TEST_F(CoreControllerTest, TransitionStartsTheNextSectionAndReturnsToPlayAfterItsDuration) {
  StartRun(2);
  core->EndSection();
  Step(3, 0.25f);
  EXPECT_EQ(State(), &core->GS_SECTION_TRANSTION);
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "changed", "sectionStarted"}));
  EXPECT_EQ(core->CurrentSection(), core->currentLevel[1].Get());
  // Time in the state counts from its entry: the surplus of the 0.75 s spent ending the section is
  // not carried over, so four steps are exactly 1 s and the fifth passes it.
  Step(4, 0.25f);  // exactly 1 s
  EXPECT_EQ(State(), &core->GS_SECTION_TRANSTION);
  EXPECT_FALSE(log.Contains("[info] Enter Game"));
  Step(1, 0.25f);
  EXPECT_EQ(State(), &core->GS_STARTED);
  EXPECT_EQ(log.Count("[info] Enter Game"), 1u);
}

TEST_F(CoreControllerTest, InputReachesOnlyThePlayingState) {
  StartRun(2);
  // Input is routed through optional actions on the current state. A state that leaves them empty
  // ignores input, so the calls below must be harmless outside play.
  EXPECT_TRUE(core->GS_STARTED.inputDownAction && core->GS_STARTED.inputMoveAction && core->GS_STARTED.inputUpAction &&
              core->GS_STARTED.inputCancelAction);
  for (GameStateType* state :
       {&core->GS_WARMUP, &core->GS_SECTION_ENDING, &core->GS_SECTION_TRANSTION, &core->GS_WON, &core->GS_GAME_OVER}) {
    EXPECT_FALSE(state->inputDownAction || state->inputMoveAction || state->inputUpAction || state->inputCancelAction);
  }
  core->EndSection();
  events.clear();
  core->InputDown();
  core->InputMove({1.0f, 0.0f});
  core->InputUp();
  core->InputCancel();
  EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
  EXPECT_TRUE(events.empty());
}

TEST_F(CoreControllerTest, GameOverFromAnyStateRespawnReturnsToPlayAndASecondDeathEndsItAgain) {
  StartRun(2);
  core->EndSection();
  Step(3, 0.25f);  // into the transition to the second section
  core->GameOver();
  EXPECT_EQ(State(), &core->GS_GAME_OVER);
  EXPECT_TRUE(log.Contains("[info] GAME OVER"));
  Step(120);  // no update action: the run stays over
  EXPECT_EQ(State(), &core->GS_GAME_OVER);
  core->Respawn();
  EXPECT_EQ(State(), &core->GS_STARTED);
  EXPECT_TRUE(core->RespawnDone);
  EXPECT_TRUE(log.Contains("[info] Enter Game"));
  core->GameOver();
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "changed", "sectionStarted", "over", "revive", "over"}));
  // Both deaths count as a lost level, including the one that was followed by a revive.
  EXPECT_EQ(RunStats::Get("levels_lost"), 2.0);
}

TEST_F(CoreControllerTest, WarmupDuringPlayRebuildsWithCountersResetAndReenteringReRunsTheStartAction) {
  StartRun(2);
  Node* oldLevel = core->levelRoot.Get();
  core->IncScore(40, nullptr, CoreController::ScoreType::AI_DIE);
  core->WinCurrency(5, nullptr);
  core->UpdateFever(12.0f);
  // Called without a death, just to set RespawnDone, so that its reset by Warmup can be seen.
  core->Respawn();
  core->Warmup(3);
  EXPECT_EQ(State(), &core->GS_WARMUP);
  EXPECT_EQ(core->Score, 0);
  EXPECT_EQ(core->CurrenciesWon, 0);
  EXPECT_EQ(core->FeverScore, 0.0f);
  EXPECT_FALSE(core->RespawnDone);
  EXPECT_EQ(core->CurrentSectionIndex, 0);
  EXPECT_TRUE(core->currentLevel.empty());
  // The old root is released but not destroyed until the frame ends, so the new one cannot have
  // reused its address.
  EXPECT_NE(core->levelRoot.Get(), oldLevel);
  core->Warmup(3);
  EXPECT_EQ(std::count(events.begin(), events.end(), "warmup"), 2);
  Step(1);  // released objects of the previous runs are gone at the end of the frame
  EXPECT_EQ(core->dynamicCont->ChildCount(), 1u);
  EXPECT_EQ(core->dynamicCont->GetChild(0), core->levelRoot.Get());
}

TEST_F(CoreControllerTest, WinningsAreMultipliedOnceByTheDefinitionsFactor) {
  StartRun(1);
  std::vector<int32_t> won;
  core->onWinCurrency.Subscribe([&](int32_t amount, Transform*) { won.push_back(amount); });
  int multiplied = 0;
  core->onMultiplyCoins.Subscribe([&] { ++multiplied; });
  // Set after the run began, since the factor is read when the winnings are multiplied. The call
  // pays only the difference: 10 x 3 = 30, less the 10 already won, gives 20.
  def.currencyMultiplier = 3;
  core->WinCurrency(10, nullptr);
  core->MultiplyCurrencies();
  core->MultiplyCurrencies();
  EXPECT_EQ(core->CurrenciesWon, 30);
  EXPECT_EQ(won, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(multiplied, 1);
}

}  // namespace
