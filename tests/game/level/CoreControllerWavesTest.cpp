/*
 * Covers how enemies are spawned in waves and what their deaths do to the score, the combo, the
 * fever gauge and the section's end. Killing the last enemy of a wave starts the next one, and
 * after the final wave the end transition opens and the section counts as cleaned. Other tests
 * cover which spawn points get an enemy, through the safe radius and the level's fill ratio, and
 * check that enemies of a finished section or an earlier run no longer count. Build starts each
 * run with empty recordings, so the expected lists hold only what happened afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RunStats.h"
#include "game/level/CompleteSectionSpawner.h"
#include "tests/game/level/WaveFixtures.h"

namespace {

using ScoreType = CoreController::ScoreType;

class CoreControllerWavesTest : public WaveRunFixture {};

TEST_F(CoreControllerWavesTest, WavesFollowOneAnotherUntilTheLastIsGoneThenTheTargetAndRewardsAppear) {
  RunStats::Clear();
  // Warmup is called directly instead of Build, so that the events of the warmup itself stay
  // recorded: the first wave spawns before the section is announced.
  core->debugForcedLevel = {db.Get<Template>("t/Three")->Root()->GetComponent<Section>()};
  core->Warmup(0);
  EXPECT_EQ(events, (std::vector<std::string>{"wave", "sectionStarted"}));
  ASSERT_EQ(core->CurrentAIs.size(), 2u);
  EXPECT_EQ(core->AiToKillSection, 2);
  EXPECT_EQ(core->CurrentAIs[0]->Name(), "Brute") << "forced points come first, named like their template";
  EXPECT_EQ(core->CurrentAIs[1]->Name(), "Grunt");
  SectionTransition* end = core->CurrentSection()->endTransition.Get();
  EXPECT_EQ(end->state, SectionTransition::State::CLOSED);

  core->Go();
  for (const auto& ai : core->CurrentAIs) EXPECT_FALSE(ai->Charac()->CanMove) << "the first wave waits for a touch";
  core->InputDown();
  for (const auto& ai : core->CurrentAIs) EXPECT_TRUE(ai->Charac()->CanMove);
  events.clear();

  KillAll();
  // The waves hold 2, 1 and 3 enemies. The section's target stays at the first wave's 2, while the
  // kill counters and the level's target reach 6.
  ASSERT_EQ(core->CurrentAIs.size(), 1u);
  EXPECT_EQ(core->CurrentSectionWaveIdx, 1);
  EXPECT_TRUE(core->CurrentAIs[0]->Charac()->CanMove) << "later waves move at once";
  KillAll();
  EXPECT_EQ(core->CurrentAIs.size(), 3u);
  EXPECT_EQ(end->state, SectionTransition::State::CLOSED);
  KillAll();
  EXPECT_EQ(events, (std::vector<std::string>{"wave", "wave", "cleaned"}));
  EXPECT_EQ(end->state, SectionTransition::State::OPENED_ENTRY);
  EXPECT_TRUE(core->IsSectionCleaned);
  EXPECT_EQ(core->AiToKillSection, 2) << "later waves do not raise it";
  EXPECT_EQ(core->AiKilledSection, 6);
  EXPECT_EQ(core->AiKilledLevel, 6);
  EXPECT_EQ(core->AiToKillLevel, 6);
  EXPECT_EQ(RunStats::Get("kills"), 6.0) << "the headless run's summary";
  RunStats::Clear();
  EXPECT_EQ(core->CurrentSection()->node().ChildCount(), 8u) << "the reward popped beside its spawner";
}

TEST_F(CoreControllerWavesTest, KillsScoreWithAComboThatResetsAfterTheDelayAndFillTheGauge) {
  struct Case {
    bool feverIncWithCombo;
    std::vector<float> gauge;
  };
  for (const Case& c : {Case{false, {1.0f, 2.0f, 3.0f}}, Case{true, {1.0f, 3.0f, 4.0f}}}) {
    SCOPED_TRACE(c.feverIncWithCombo ? "fever grows with the combo" : "fever grows by one");
    const_cast<CoreDef*>(def)->feverIncWithCombo = c.feverIncWithCombo;
    Build("Loose");
    core->Go();
    // Each kill pays 10 times the combo and then raises it. The kill at 2.0 pays 10, the one at
    // 2.1 pays 20, and the one at 3.1 comes too late, so the combo restarts and pays 10, leaving
    // ComboAi at 2. With the combo option the gauge gains 1, 2 and 1, otherwise 1 each time.
    std::vector<float> gauge;
    // 3.1 - 2.1 is exactly one second in floats.
    for (float at : {2.0f, 2.1f, 3.1f}) {
      Time::time = at;
      Kill(0);
      gauge.push_back(core->FeverScore);
    }
    EXPECT_EQ(scores, (std::vector<std::pair<int32_t, ScoreType>>{
                          {10, ScoreType::AI_DIE}, {20, ScoreType::AI_DIE}, {10, ScoreType::AI_DIE}}));
    EXPECT_EQ(core->Score, 40);
    EXPECT_EQ(core->ComboAi, 2);
    EXPECT_EQ(gauge, c.gauge);
  }
}

TEST_F(CoreControllerWavesTest, AKillWorthMoreThanTheGaugeHoldsFillsItToCapacity) {
  const_cast<CoreDef*>(def)->feverIncWithCombo = true;
  Build("Loose");
  core->NextFeverStartScore = 15;
  core->UpdateFever(14.5f);
  core->ComboAi = 3;
  // Marks the last kill as just now, so the combo of 3 still holds. The kill would bring the gauge
  // to 14.5 + 3 = 17.5, which is cut to 15.
  core->combotLastTime = Time::time;
  Kill(0);
  EXPECT_EQ(core->FeverScore, 15.0f);
  EXPECT_EQ(core->FeverRatio(), 1.0f);
  // UpdateFever takes the new value of the gauge, not a change to it, and a negative one ends at
  // zero.
  core->UpdateFever(-2.0f);
  EXPECT_EQ(core->FeverScore, 0.0f);
}

TEST_F(CoreControllerWavesTest, OnlyPointsStrictlyBeyondTheSafeRadiusGetAnEnemy) {
  Build("Near");
  ASSERT_EQ(core->CurrentAIs.size(), 1u) << "8 and exactly 9 from the player are too close";
  const Vector3 at = core->CurrentAIs[0]->transform().Position();
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_EQ(at.z, 11.0f);
}

TEST_F(CoreControllerWavesTest, TheFillRatioTruncatesAndAnEmptyWaveClearsTheSectionOnceTheRunStarts) {
  struct Case {
    const char* section;
    std::size_t enemies;
    bool cleaned;
  };
  // Half of 5 points is 2.5, which truncates to 2 enemies; half of 1 truncates to none, which
  // makes an empty wave.
  for (const Case& c : {Case{"Five", 2, false}, Case{"One", 0, true}}) {
    SCOPED_TRACE(c.section);
    Build(c.section, 1);  // the level that fills half of the points
    EXPECT_EQ(core->CurrentAIs.size(), c.enemies);
    EXPECT_FALSE(core->IsSectionCleaned) << "nothing is cleared behind the menu";
    core->Go();
    EXPECT_EQ(core->IsSectionCleaned, c.cleaned);
    const auto state = core->CurrentSection()->endTransition->state;
    EXPECT_EQ(state, c.cleaned ? SectionTransition::State::OPENED_ENTRY : SectionTransition::State::CLOSED);
    EXPECT_EQ(events, c.cleaned ? std::vector<std::string>{"cleaned"} : std::vector<std::string>{});
  }
}

TEST_F(CoreControllerWavesTest, AFillRatioOutsideZeroToOneNeverReadsPastThePoints) {
  // Validation refuses such a ratio; a definition made in code still must not overrun.
  CoreDef tuned = *def;
  core->def = &tuned;
  // 3.0 asks for 15 of 5 points and must stop at 5. 1e30 fits no integer type, so the ratio has to
  // be limited before it is converted, and a negative one gives no enemies.
  for (auto [ratio, enemies] : {std::pair{3.0f, 5u}, std::pair{1e30f, 5u}, std::pair{-2.0f, 0u}}) {
    SCOPED_TRACE(ratio);
    tuned.levelsHard[1].aiFillRatio = ratio;
    Build("Five", 1);
    EXPECT_EQ(core->CurrentAIs.size(), enemies);
  }
  core->def = def;
  Build("Five", 0);  // nothing of the run points at the copy any more
}

TEST_F(CoreControllerWavesTest, AnEmptyLaterWaveIsSkippedAtOnce) {
  Build("Three", 1);  // half of 2, 1 and 3 points: waves of 1, 0 and 1
  core->Go();
  ASSERT_EQ(core->CurrentAIs.size(), 1u);
  KillAll();
  EXPECT_EQ(core->CurrentSectionWaveIdx, 2);
  EXPECT_EQ(core->CurrentAIs.size(), 1u);
  // The empty wave still fires its event: one entry is for wave 1, which had nobody, and one for
  // wave 2.
  EXPECT_EQ(events, (std::vector<std::string>{"wave", "wave"}));
}

TEST_F(CoreControllerWavesTest, ASectionWithoutWavesOpensAtOnceAndEnemiesLeftAtItsEndAreNotCounted) {
  Build("Loose");
  EXPECT_EQ(core->CurrentSection()->endTransition->state, SectionTransition::State::OPENED_ENTRY);
  EXPECT_FALSE(core->IsSectionCleaned) << "the rewards still wait for the enemies";
  core->Go();
  core->InputDown();
  Kill(0);
  // Copied before the section ends, so the checks do not depend on what EndSection leaves in the
  // controller's own list.
  std::vector<Ref<AI>> left = core->CurrentAIs;
  core->EndSection();
  for (const auto& ai : left) EXPECT_FALSE(ai->Charac()->CanMove);
  // This enemy dies after the section has ended, so the counters and the score below stay at the
  // single kill made during play.
  left[0]->Charac()->DieNow(0.0f);
  EXPECT_EQ(core->AiKilledLevel, 1);
  EXPECT_EQ(core->AiKilledSection, 1);
  EXPECT_EQ(core->Score, 10);
  EXPECT_FALSE(core->IsSectionCleaned);
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
  Step(3, 0.25f);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WON);
  EXPECT_EQ(core->AiKilledLevel, 1);
}

TEST_F(CoreControllerWavesTest, EnemiesOfAnEarlierRunAreNotCounted) {
  Build("Loose");
  Ref<AI> first = core->CurrentAIs[0];
  Build("Loose");
  ASSERT_TRUE(first);  // released, not yet destroyed in this frame
  // The old enemy can still die and fire its events, so this shows that the new run's counters no
  // longer react to it.
  first->Charac()->DieNow(0.0f);
  EXPECT_EQ(core->AiKilledLevel, 0);
  EXPECT_TRUE(scores.empty());
}

}  // namespace
