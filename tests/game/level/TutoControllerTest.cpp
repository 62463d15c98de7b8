/*
 * Drives a TutoController by hand and checks how its steps advance, which level objects show, and
 * when its forced sections apply. The fixture wires the controller to def while that is still
 * empty; tests then fill overrideLevels, where each level lists its warmup actions, its sections
 * and its steps. LevelWarmup comes before LevelStart, and from then on the CoreController events
 * and OnEnterZone move CurrentStepIdx. A last test needs no scene and validates a definition
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/LoadContext.h"
#include "game/level/TutoController.h"
#include "game/level/TutoLevelObj.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/services/ab/PublisherSdkCohortProvider.h"
#include "tests/game/level/CoreControllerRig.h"
#include "tests/support/SceneFixture.h"

namespace {

using Act = TutoStepActionType;
using Cond = TutoStepValidateConditionType;

// Everything but the condition has an empty default, so a test spells out only the parts it is
// about.
TutoStep MakeStep(Cond c, std::string data = {}, std::vector<TutoAction> start = {}, std::vector<TutoAction> leave = {}) {
  TutoStep s;
  s.validateCondition = c;
  s.validateConditionData = std::move(data);
  s.startActions = std::move(start);
  s.leaveActions = std::move(leave);
  return s;
}

class TutoControllerTest : public SceneFixture {
 protected:
  // The flag becomes the default of the "Tuto" feature, which lets a derived fixture run the same
  // setup with the tutorial off.
  explicit TutoControllerTest(bool tutoOn = true) {
    Node* ab = MakeNode("AB");
    auto* provider = ab->AddComponent<PublisherSdkCohortProvider>();
    features = ab->AddComponent<Toolkit::ABFeaturesController>();
    features->cohortProvider = provider;
    abDef.features = {{"Tuto", tutoOn, {}}};
    features->def = &abDef;
    // The rig gets no CoreDef because these tests never warm up the core itself; they invoke its
    // events directly.
    core = CoreControllerRig::Add(*scene, nullptr);
    tuto = MakeNode("Tuto")->AddComponent<TutoController>();
    tuto->def = &def;
    tuto->Setup(*core);
    container = core->dynamicCont.Get();
    // The arrow sits under the container later passed to LevelWarmup and LevelStart, and actions
    // refer to it by objId, not by node name.
    arrow = MakeNode("Arrow", container);
    arrow->AddComponent<TutoLevelObj>()->objId = "arrow";
  }

  void Begin(int64_t level = 0) {
    tuto->LevelWarmup(level, container);
    tuto->LevelStart(container);
  }

  Toolkit::ABFeaturesDef abDef;
  Toolkit::ABFeaturesController* features = nullptr;
  TutoDef def;
  CoreController* core = nullptr;
  TutoController* tuto = nullptr;
  Node* container = nullptr;
  Node* arrow = nullptr;
};

TEST_F(TutoControllerTest, EachMatchingConditionMovesOneStepAndNoneStaysForEver) {
  // A single level with steps 0 to 3. One event passes at most one step, so two equal attack steps
  // need two attacks.
  def.overrideLevels = {{{}, {}, {MakeStep(Cond::TVC_ATTACK), MakeStep(Cond::TVC_ATTACK), MakeStep(Cond::TVC_REACH_ZONE, "gate"), MakeStep(Cond::TVC_NONE)}}};
  Begin();
  EXPECT_EQ(tuto->CurrentStepIdx, 0);
  core->onAttack.Invoke();
  core->onAttack.Invoke();  // the second attack passes the following attack step
  EXPECT_EQ(tuto->CurrentStepIdx, 2);
  // Zone names are compared with their case, so "Gate" does not pass a step waiting for "gate",
  // and neither does an unrelated event.
  tuto->OnEnterZone("Gate");
  core->onWeaponSizeUp.Invoke();
  EXPECT_EQ(tuto->CurrentStepIdx, 2);
  tuto->OnEnterZone("gate");
  EXPECT_EQ(tuto->CurrentStepIdx, 3);
  // TVC_NONE matches no event, not even a won game, so step 3 stays current.
  core->onGameWon.Invoke();
  core->onAttack.Invoke();
  EXPECT_EQ(tuto->CurrentStepIdx, 3);
  EXPECT_TRUE(log.Contains("[info] Tutorial level 0 step 2 () started"));
  EXPECT_TRUE(log.Contains("[info] Tutorial level 0 step 2 () done"));
}

TEST_F(TutoControllerTest, ObjectsHiddenAtWarmupShownByAStepAndHiddenWhenTheRunIsWon) {
  // No object has the id "nowhere"; that action must not stop the step from starting or the arrow
  // from showing.
  def.overrideLevels = {{{}, {}, {MakeStep(Cond::TVC_LEVEL_COMPLETE, {}, {{Act::TA_SHOW_LEVEL_OBJ, "arrow"}, {Act::TA_SHOW_LEVEL_OBJ, "nowhere"}},
                                       {{Act::TA_HIDE_LEVEL_OBJ, "arrow"}})}}};
  // Warmup and start are called apart here, not through Begin, to see the arrow hidden between
  // them.
  tuto->LevelWarmup(0, container);
  EXPECT_FALSE(arrow->ActiveSelf());
  tuto->LevelStart(container);
  EXPECT_TRUE(arrow->ActiveSelf());
  // Winning passes the only step: its leave action hides the arrow, and with no step left
  // CurrentStep becomes null.
  core->onGameWon.Invoke();
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_EQ(tuto->CurrentStep(), nullptr);
  EXPECT_TRUE(log.Contains("[info] Tutorial level 0 finished"));
}

TEST_F(TutoControllerTest, OnlyLessonLevelsWithoutATestersListGetTheForcedSections) {
  Ref<Section> lesson = MakeNode("Lesson")->AddComponent<Section>();
  Ref<Section> testers = MakeNode("Testers")->AddComponent<Section>();
  def.overrideLevels = {{{}, {lesson}, {}}};
  std::vector<Ref<Section>> sections;
  tuto->ApplyLevelOverride(0, sections);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].Get(), lesson.Get());
  // The override fills only an empty list, so sections already chosen for testers stay as they
  // are.
  std::vector<Ref<Section>> forced{testers};
  tuto->ApplyLevelOverride(0, forced);
  EXPECT_EQ(forced[0].Get(), testers.Get());
  // overrideLevels has one entry, so index 1 lies past its end: the list stays empty and warmup
  // finds no level definition.
  std::vector<Ref<Section>> beyond;
  tuto->ApplyLevelOverride(1, beyond);
  EXPECT_TRUE(beyond.empty());
  tuto->LevelWarmup(1, container);
  EXPECT_EQ(tuto->CurrentLevelDef, nullptr);
}

class TutoOffTest : public TutoControllerTest {
 protected:
  TutoOffTest() : TutoControllerTest(false) {}
};

TEST_F(TutoOffTest, LevelZeroIsDrawnNoStepBeginsButWarmupStillRuns) {
  Ref<Section> lesson = MakeNode("Lesson")->AddComponent<Section>();
  // The level has a warmup action, a section and a step, so each can be seen to run or be skipped
  // separately.
  def.overrideLevels = {{{{Act::TA_GIVE_FIRE, ""}}, {lesson}, {MakeStep(Cond::TVC_ATTACK)}}};
  // TA_GIVE_FIRE raises FeverScore to this threshold, so reading 10 afterwards proves the action
  // ran.
  core->NextFeverStartScore = 10;
  std::vector<Ref<Section>> sections;
  tuto->ApplyLevelOverride(0, sections);
  EXPECT_TRUE(sections.empty());
  Begin();
  // An index of -1 means that no step has begun.
  EXPECT_EQ(tuto->CurrentStepIdx, -1);
  EXPECT_FLOAT_EQ(core->FeverScore, 10.0f);  // the warmup action ran
  EXPECT_FALSE(arrow->ActiveSelf());
}

TEST(TutoDefTest, AStepNamingAZoneOrObjectTheLevelLacksIsReportedWithItsPath) {
  TutoDef def;
  // The level lists no sections, so neither "nowhere" nor "ghost" can be found. Step 0 needs no
  // data and is valid, which is why both reported paths name steps[1].
  def.overrideLevels = {{{}, {}, {MakeStep(Cond::TVC_ATTACK), MakeStep(Cond::TVC_REACH_ZONE, "nowhere", {{Act::TA_SHOW_LEVEL_OBJ, "ghost"}})}}};
  std::vector<std::string> errors;
  LoadContext ctx("tuto/TutoDef.json", errors);
  def.Validate(ctx);
  // Stops here unless there are exactly two errors, since the lines below index them. Within a
  // step the start action is reported before the condition.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("tuto/TutoDef.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("overrideLevels[0].steps[1].startActions[0].actionData"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("overrideLevels[0].steps[1].validateConditionData"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("\"nowhere\""), std::string::npos) << errors[1];
}

}  // namespace
