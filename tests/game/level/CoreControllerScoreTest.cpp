/*
 * Exercises what a level run pays out and scores: pickups, the one-time coin multiplier, upgrades
 * of the fever gauge, followers, and the point at which a revived player resumes. The tests build
 * a run from a named section with the shared fixture, then act on the controller or invoke the
 * events it listens to, so few frames need to pass. Payments, scores and event names gather in
 * `won`, `scores` and `events`, which the tests compare whole where both order and absence matter.
 * Build has to come first, because the player, the enemies and the current section exist only
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/Follower.h"
#include "game/actors/Pickup.h"
#include "game/actors/PickupPicker.h"
#include "game/actors/Trap.h"
#include "game/meta/LevelsHandler.h"
#include "game/meta/SavedDataInventory.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponHandler.h"
#include "tests/game/level/WaveFixtures.h"

namespace {

class CoreControllerScoreTest : public WaveRunFixture {};

TEST_F(CoreControllerScoreTest, CoinsPayTheirQuantityAndASizeUpGrowsTheWeaponOnceAStep) {
  Build("Loose");
  auto* picker = core->CurrentPlayer->node().GetComponentInChildren<PickupPicker>();
  ASSERT_NE(picker, nullptr);
  auto* coin = MakeNode("Coin")->AddComponent<Pickup>();
  coin->qty = 5;
  // Invoking the picker's event hands the pickup straight to the level, with no collision or frame
  // step needed.
  picker->onPickup.Invoke(coin);
  auto* sizeUp = MakeNode("SizeUp")->AddComponent<Pickup>();
  sizeUp->type = PickupType::PT_WEAPON_SIZE_UP;
  sizeUp->qty = 3;
  picker->onPickup.Invoke(sizeUp);
  // The lone entry shows that the coin pays its quantity from its own transform, and that the
  // size-up pays nothing although its quantity is 3.
  EXPECT_EQ(won, (std::vector<std::pair<int32_t, Transform*>>{{5, &coin->transform()}}));
  EXPECT_EQ(core->CurrenciesWon, 5);
  // The quantity counts steps here: 3 gives three separate events, not one event with a size of 3.
  EXPECT_EQ(events, (std::vector<std::string>{"sizeUp", "sizeUp", "sizeUp"}));
}

TEST_F(CoreControllerScoreTest, WinningsAreMultipliedOnceFromThePlayer) {
  Build("Loose");
  int multiplied = 0;
  core->onMultiplyCoins.Subscribe([&] { ++multiplied; });
  core->WinCurrency(40, nullptr);
  core->MultiplyCurrencies();
  core->MultiplyCurrencies();
  // The bonus is a payment of its own with the player as its source, while the first 40 had none.
  // It adds 40 to reach 80, and the second call adds neither money nor an event.
  Transform* hero = &core->CurrentPlayer->transform();
  EXPECT_EQ(won, (std::vector<std::pair<int32_t, Transform*>>{{40, nullptr}, {40, hero}}));
  EXPECT_EQ(core->CurrenciesWon, 80);
  EXPECT_EQ(multiplied, 1);
}

TEST_F(CoreControllerScoreTest, RespawnPutsThePlayerBackAtTheSectionStartWithTrapsResetAndTheRunAsItWas) {
  Build("Loose");
  core->Go();
  core->InputDown();
  // One kill before the death gives the run something to lose: two enemies are left and the score
  // is 10, and both must read the same after the revive.
  Kill(0);
  Trap* trap = core->CurrentSection()->node().GetComponentInChildren<Trap>();
  trap->Trigger();
  EXPECT_GE(trap->lastTrigger, 0.0f);
  Hero()->DieNow(0.0f);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_GAME_OVER);
  // Moves the body well away, so that the position check below can pass only if the respawn moves
  // the player back.
  Hero()->transform().SetPosition({4, -20, 9});
  core->Respawn();
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_STARTED);
  EXPECT_FALSE(Hero()->Dead);
  EXPECT_FALSE(Hero()->Moving);
  EXPECT_EQ(Hero()->transform().Position(), core->CurrentSection()->startTransition->playerStart->transform.Position());
  EXPECT_EQ(trap->lastTrigger, -1.0f) << "armed again";
  EXPECT_TRUE(core->RespawnDone);
  // The full list also shows that no wave or section start fires: the revive resumes the section
  // and does not build it again.
  EXPECT_EQ(events, (std::vector<std::string>{"trap", "revive"}));
  EXPECT_EQ(core->CurrentAIs.size(), 2u);
  EXPECT_EQ(core->Score, 10);
}

// A death after the player ended a section, in the short moment before the next one starts:
// that section's target is hidden and its enemies are stopped, so a revive back into it
// would never end. The revive carries on from the piece after it instead.
TEST_F(CoreControllerScoreTest, ARevivedPlayerAlwaysHasASectionLeftToFinish) {
  struct Case {
    const char* name;
    int sections;
    float diesAfter;  // seconds after the first section ended
    bool won;         // the revive finishes the run
    int sectionIndex;
    int revivedAtPieceAfter;  // index of the section whose end piece the player stands on
  };
  for (const Case c : {Case{"in the ending of the first of two", 2, 0.25f, false, 1, 0},
                       Case{"in the ending of the last", 1, 0.25f, true, 1, 0},
                       Case{"in the transition to the second", 2, 0.75f, false, 1, 0}}) {
    SCOPED_TRACE(c.name);
    // Every case builds a new run, so the index, the enemies and the player of the previous one do
    // not carry over.
    Build("One", 0, c.sections);
    core->Go();
    core->InputDown();
    KillAll();
    core->EndSection();
    // Turns seconds into frames at 60 a second. The cast truncates, so the added half rounds to
    // the nearest frame: 0.25 gives 15 and 0.75 gives 45.
    Step(static_cast<int>(c.diesAfter * 60.0f + 0.5f));
    Hero()->DieNow(0.0f);
    ASSERT_EQ(core->GameStateMachine.CurrentState, &core->GS_GAME_OVER);
    events.clear();
    core->Respawn();

    EXPECT_FALSE(Hero()->Dead);
    // The index is 1 in all the cases. With a single section that is one past the last, which is
    // why that revive wins the run.
    EXPECT_EQ(core->CurrentSectionIndex, c.sectionIndex);
    const SectionTransition* piece = core->CurrentLevel()[static_cast<std::size_t>(c.revivedAtPieceAfter)]->endTransition.Get();
    EXPECT_EQ(Hero()->transform().Position(), piece->playerStart->transform.Position());
    // Recorded events were cleared just before the respawn, so this proves that the revive is
    // announced ahead of anything that moving on may fire.
    EXPECT_EQ(events.front(), "revive");
    if (c.won) {
      EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WON);
      continue;
    }
    // The section it plays now can be cleared and its target shows.
    Step(90);
    ASSERT_EQ(core->GameStateMachine.CurrentState, &core->GS_STARTED);
    ASSERT_EQ(core->CurrentSection(), core->CurrentLevel()[1].Get());
    KillAll();
    EXPECT_TRUE(core->IsSectionCleaned);
    EXPECT_TRUE(core->CurrentSection()->endTransition->target->ActiveSelf());
  }
}

TEST_F(CoreControllerScoreTest, UpgradedFeverFrequencyShrinksTheGaugeOnlyUnderTheIncrementalUpgradesFeature) {
  CoreDef upgrades;
  upgrades.feverStartScore = 20;
  // Entry 0 applies before a purchase, and the one reward of each kind added below selects entry
  // 1. The frequency value is taken off the starting capacity, 20 - 5 = 15, while the size value
  // is used as the bonus itself, 0.5.
  upgrades.playerWeaponFeverFrequencyLevels.levels = {UpgradableFloat(0.0f), UpgradableFloat(5.0f)};
  upgrades.playerWeaponSizeLevels.levels = {UpgradableFloat(0.0f), UpgradableFloat(0.5f)};
  SavedDataInventory inventory;
  inventory.AddReward(SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY, 1);
  inventory.AddReward(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL, 1);
  LevelsHandler levels(&upgrades);
  levels.RefreshAll(&upgrades, inventory);

  Toolkit::ABFeaturesDef features;
  auto* ab = MakeNode("AB")->AddComponent<Toolkit::ABFeaturesController>();
  ab->def = &features;
  struct Case {
    bool on;
    int32_t capacity;
    float sizeBonus;
  };
  for (const Case c : {Case{false, 20, 0.0f}, Case{true, 15, 0.5f}}) {
    SCOPED_TRACE(c.on ? "feature on" : "feature off");
    features.features = {{"Incremental_Upgrades", c.on, {}}};
    // Drops the feature answers already cached, so that the second case reads the switch as it is
    // now and not as the first case left it.
    ab->ClearCache();
    Build("Loose");
    core->def = &upgrades;
    // Build ran under the fixture's definition, so the capacity of this one is set by hand as the
    // starting point for the upgrade.
    core->NextFeverStartScore = upgrades.feverStartScore;
    // 18 lies between the two capacities: it fits in 20 but not in 15, so only the upgraded case
    // has something to clamp.
    core->UpdateFever(18.0f);
    core->UpdateUpgrades(levels);
    EXPECT_EQ(core->NextFeverStartScore, c.capacity);
    EXPECT_EQ(core->PlayerWeaponSizeIncrease, c.sizeBonus);
    EXPECT_EQ(core->CurrentPlayer->SizeIncrease(), c.sizeBonus);
    EXPECT_EQ(core->FeverScore, 18.0f) << "clamped by the next update only";
    core->UpdateFever(core->FeverScore);
    EXPECT_EQ(core->FeverScore, static_cast<float>(std::min(c.capacity, 18)));
    // `upgrades` is local to this test, so the controller must not keep pointing at it. The next
    // Build also needs the fixture's own definition again.
    core->def = def;
  }
}

TEST_F(CoreControllerScoreTest, ABoughtFeverFrequencyFlashesTheHeldWeaponAndOtherStatsDoNot) {
  core->ShowStatUpgrade(SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY);  // no player yet: nothing
  Build("Loose");
  auto* handler = Hero()->node().AddComponent<WeaponHandler>();
  Hero()->weaponHandler = handler;
  auto* weapon = Hero()->node().CreateChild("Weapon")->AddComponent<Weapon>();
  handler->weapon = weapon;
  core->ShowStatUpgrade(SavedDataTUType::INCREMENTAL_OFFLINE_EARNING);
  core->ShowStatUpgrade(SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL);  // no effect set: nothing shows
  // A frame passes before both checks, so a weapon that does not flash here is not merely one that
  // has yet to update.
  Step(1);
  EXPECT_FALSE(weapon->isFlashing);
  core->ShowStatUpgrade(SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY);
  Step(1);
  EXPECT_TRUE(weapon->isFlashing);
}

TEST_F(CoreControllerScoreTest, FollowersPayWhenRescuedAndWhenTheSectionIsClearedAndAreSavedOnlyAtTheLastFinish) {
  using ScoreType = CoreController::ScoreType;
  Build("Rescue", 0, 2);
  // Each of the two sections brings one follower, and the count covers the whole level from the
  // start.
  EXPECT_EQ(core->FollowerToSave, 2);
  std::vector<Follower*> buddies;
  core->dynamicCont->GetComponentsInChildren(buddies);
  ASSERT_EQ(buddies.size(), 2u);
  Follower* buddy = buddies[0];
  EXPECT_EQ(buddy->transform().Position(), (Vector3{0, 0, 12})) << "at its spot in the first section";
  core->Go();
  buddy->StartFollow(core->CurrentPlayer.Get());
  KillAll();
  // Both payments come from the same follower. The one in the second section follows nobody yet
  // and earns nothing when the first is cleared.
  EXPECT_EQ(won, (std::vector<std::pair<int32_t, Transform*>>{{3, &buddy->transform()}, {3, &buddy->transform()}}))
      << "once rescued, once more when the section is cleared";

  Character* charac = buddy->Charac.Get();
  charac->onReachTarget.Invoke();  // a finish target in an earlier section: only the end test
  EXPECT_EQ(scores, (std::vector<std::pair<int32_t, ScoreType>>{{10, ScoreType::AI_DIE}, {20, ScoreType::AI_DIE}}));
  EXPECT_TRUE(core->FollowerSaved.empty());

  // Jumps to the last of the two sections without playing the transition, since the index decides
  // whether reaching a target counts as a finish.
  core->CurrentSectionIndex = 1;
  won.clear();
  charac->onReachTarget.Invoke();
  charac->onReachTarget.Invoke();  // walked off and back on
  EXPECT_EQ(scores.back(), (std::pair<int32_t, ScoreType>{50, ScoreType::FOLLOWER_SAVED}));
  // Two kills and one save make three: the second arrival adds no score, no payment and no second
  // entry among the saved.
  EXPECT_EQ(scores.size(), 3u);
  EXPECT_EQ(won, (std::vector<std::pair<int32_t, Transform*>>{{3, &buddy->transform()}}));
  ASSERT_EQ(core->FollowerSaved.size(), 1u);
  EXPECT_EQ(core->FollowerSaved[0].Get(), buddy);
  EXPECT_TRUE(charac->Won);
}

TEST_F(CoreControllerScoreTest, AConvertedFollowerBecomesAFallingEnemyThatMovesAtOnce) {
  Build("Rescue");
  Follower* buddy = core->dynamicCont->GetComponentInChildren<Follower>();
  ASSERT_NE(buddy, nullptr);
  // Keeps a reference that turns false once the node is destroyed, which a plain pointer could not
  // show.
  Ref<Node> buddyNode = &buddy->node();
  buddy->Convert();
  // The section has two enemies of its own. The converted follower is appended as the third and
  // also raises the number to kill in the level.
  ASSERT_EQ(core->CurrentAIs.size(), 3u);
  AI* enemy = core->CurrentAIs.back().Get();
  EXPECT_EQ(enemy->transform().Position(), (Vector3{0, 0, 12}));
  EXPECT_TRUE(enemy->Charac()->Fallen);
  EXPECT_TRUE(enemy->Charac()->CanMove);
  EXPECT_EQ(core->AiToKillLevel, 3);
  Step(1);
  EXPECT_FALSE(buddyNode) << "the follower is gone";
}

}  // namespace
