// The main menu on the shipped scene: the weapon wheel after the levels that call for it,
// its re-spin, play refused while it turns, the idle-earnings popup and the upgrade buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "engine/ui/RectTransform.h"
#include "game/level/CoreController.h"
#include "game/meta/IdleController.h"
#include "game/meta/UtcClock.h"
#include "game/ui/framework/UIMessagePopup.h"
#include "game/ui/screens/UIMainMenu.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

// Runs a whole game session frame by frame, puts it in a wanted state and checks what the menu,
// its popups and the coin count do in answer. The session owns the scene and the app, so the
// fixture keeps plain pointers into it. Tests write the saved record or a controller's flag
// directly, then quit to the menu or step some frames so that the game takes the change up. Taps
// go through the scripted touches, and video results are set on the scripted publisher SDK before
// the tap that asks for a video.
class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() : menu(game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true)), app(game.app) {
    Step(20);  // the popups hidden at creation play their hide clip first
  }

  void Step(int frames) { game.Step(frames); }
  void TapOn(const Node& element) { game.TapOn(touch, element); }
  CoreController& Core() { return *app->coreGame; }
  // States are compared by address, so this holds just while the controller's own started state is
  // the current one.
  bool Started() { return Core().GameStateMachine.CurrentState == &Core().GS_STARTED; }
  SavedData& Record() { return app->savedDataController->SavedData(); }
  // Writes the unlocked flag into each weapon's data and saves, without going through any purchase
  // or reward. The wheel tests need this because a fresh game has one weapon unlocked, which is
  // too few for a spin.
  void UnlockAllWeapons() {
    for (const WeaponDef* w : app->metaDef->weapons) app->WeaponController().GetData(*w).unlocked = true;
    app->savedDataController->SaveData();
  }
  // Back to the menu, as after a level.
  void BackToMenu() {
    app->Quit();
    Step(2);
  }
  ScriptedPublisherSdk& Sdk() { return game.platform->publisherSdk; }

  // Must stay the first member: members are built in the order they are declared, and touch, menu
  // and app all take their values from the session.
  ShippedGameSession game;
  ScriptedTouches touch{game.run->input};
  UIMainMenu* menu = nullptr;
  AppController* app = nullptr;
};

// Both causes of a spin, the force flag and a spin left, are set on purpose, so the single weapon
// is the one thing that can hold the wheel back. Neither may be used up by the refused attempt.
TEST_F(MainMenuTest, OneUnlockedWeaponShowsNoBadgeAndNoWheelEvenWhenForced) {
  ASSERT_TRUE(menu && menu->weaponChoice && menu->CurrentWeaponDisplay && menu->respinButton);
  ASSERT_EQ(app->WeaponController().GetUnlockedList().size(), 1u);
  app->forceWheel = true;
  Record().spinWheelLeft = 1;
  BackToMenu();
  Step(30);
  EXPECT_FALSE(menu->CurrentWeaponDisplay->ActiveSelf());
  EXPECT_FALSE(menu->respinButton->node().ActiveSelf());
  EXPECT_FALSE(menu->weaponChoice->IsShown());
  EXPECT_FALSE(menu->isWheelTurning);
  EXPECT_TRUE(app->forceWheel) << "kept until a second weapon exists";
  EXPECT_EQ(Record().spinWheelLeft, 1);
}

TEST_F(MainMenuTest, ForcedWheelSpinsToItsWeaponGivesTheSpinBackAndPlayWaitsForIt) {
  ASSERT_TRUE(menu && menu->weaponChoice && menu->playButton);
  UnlockAllWeapons();
  // Taken before the wheel is forced, as the reference for two later checks: the won weapon
  // differs from it, and it stays current until the wheel stops.
  const WeaponDef* before = app->WeaponController().GetCurrent();
  app->forceWheel = true;
  Record().spinWheelLeft = 1;
  BackToMenu();
  EXPECT_TRUE(menu->isWheelTurning) << "scheduled";
  TapOn(menu->playButton->node());
  EXPECT_FALSE(Started()) << "play does nothing before the wheel shows";
  Step(30);  // the menu's quarter second, then the wheel's
  UIWeaponChoice& wheel = *menu->weaponChoice;
  ASSERT_TRUE(wheel.IsShown() && wheel.IsSpinning());
  const WeaponDef* won = wheel.weaponToWin;
  ASSERT_TRUE(won && won != before) << "a random unlocked weapon other than the current one";
  // Every slot shows a weapon, the won one on at least one; with 8 slots and 3 weapons each
  // weapon is on at least two.
  for (const WeaponDef* w : app->WeaponController().GetUnlockedList()) {
    int shown = 0;
    // Slots are matched by picture, since a slot holds a sprite and not a weapon. Eight slots
    // dealt evenly over three weapons give 3, 3 and 2, hence the lower bound of two.
    for (const Ref<Image>& slot : wheel.rewardSlots) shown += slot->sprite == w->GetThumbnail() ? 1 : 0;
    EXPECT_GE(shown, 2) << w->Id();
  }
  TapOn(menu->playButton->node());
  EXPECT_FALSE(Started()) << "play does nothing while it spins";
  EXPECT_EQ(app->WeaponController().GetCurrent(), before) << "the weapon changes only when the wheel stops";

  Step(60 * 5);
  EXPECT_FALSE(wheel.IsSpinning());
  EXPECT_FALSE(menu->isWheelTurning);
  EXPECT_EQ(app->WeaponController().GetCurrent(), won);
  EXPECT_EQ(Record().spinWheelLeft, 1) << "the forced spin gave its spin back";
  EXPECT_TRUE(menu->respinButton->node().ActiveSelf());
  EXPECT_TRUE(menu->CurrentWeaponDisplay->ActiveSelf());
  // The wheel rests with the won slot under the arrow, inside 45 % of a slot of its centre.
  const float slot = 360.0f / static_cast<float>(wheel.rewardSlots.size());
  // Finds the first slot with the won weapon's picture. The loop has no end check of its own and
  // needs the won weapon to be on the wheel, which the count above tests.
  std::size_t index = 0;
  while (wheel.rewardSlots[index]->sprite != won->GetThumbnail()) ++index;
  // Slots lie one slot angle apart, so with 8 slots of 45 degrees the slot at index 2 rests under
  // the arrow 90 degrees past finalRotation.
  const float target = wheel.finalRotation + slot * static_cast<float>(index);
  // The wheel may have made several full turns, so only the remainder counts. fmod keeps the sign
  // of its first argument and gives a value between -360 and 360; the two lines below fold it to
  // the short way round, so 350 becomes -10 and -350 becomes 10.
  float off = std::fmod(wheel.initialRotation + wheel.finalOffsetRotation - target, 360.0f);
  if (off > 180.0f) off -= 360.0f;
  if (off < -180.0f) off += 360.0f;
  // With 8 slots the limit is 0.45 * 45 = 20.25 degrees, short of the slot's edge at 22.5. The
  // small extra term absorbs float rounding.
  EXPECT_LE(std::abs(off), 0.45f * slot + 1e-3f);

  Step(20);
  TapOn(menu->playButton->node());
  EXPECT_TRUE(Started()) << "play works again once the wheel has gone";
}

// Covers both outcomes with the same single spin: the refused attempt has to leave it at 1,
// otherwise the second attempt would have nothing to spend.
TEST_F(MainMenuTest, RespinWithoutAVideoChangesNothingAndSaysSo) {
  UnlockAllWeapons();
  Record().spinWheelLeft = 1;
  BackToMenu();
  ASSERT_TRUE(menu->respinButton->node().ActiveSelf());
  Sdk().rewardedAvailable = false;
  TapOn(menu->respinButton->node());
  Step(20);
  EXPECT_EQ(Record().spinWheelLeft, 1);
  EXPECT_FALSE(menu->weaponChoice->IsShown());
  auto* popup = game.run->scene.Root().GetComponentInChildren<UIMessagePopup>(true);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->IsShown()) << "no video available";

  // With a video the spin is spent and the wheel turns.
  Sdk().rewardedAvailable = true;
  popup->Hide();
  Step(20);
  // Calls the button's action directly; the tap itself was exercised in the first half. The 30
  // frames after it give the wheel time to show.
  menu->RespinWheelWithRv();
  Step(30);
  EXPECT_EQ(Record().spinWheelLeft, 0);
  EXPECT_TRUE(menu->weaponChoice->IsShown());
  EXPECT_FALSE(menu->respinButton->node().ActiveSelf());
}

TEST_F(MainMenuTest, IdleEarningsOfThreeHoursAreOfferedAndPaidOnceAfterADouble) {
  ASSERT_TRUE(menu->rewardsPopup && app->idleController);
  UIRewardsPopup& popup = *menu->rewardsPopup;
  IdleController& idle = *app->idleController;
  EXPECT_FALSE(popup.IsBusy()) << "nothing owed at the first start";
  // Three hours away at the first offline level (30 an hour): 90.
  Record().lastIdleGetTime -= 3LL * 3600 * UtcClock::TICKS_PER_SECOND;
  idle.shouldGiveRewards = true;
  Step(2);
  ASSERT_TRUE(popup.IsShown());
  EXPECT_EQ(idle.pendingIdleRewards.count, 90);
  ASSERT_TRUE(popup.doubleBtn && popup.doubleBtn->ActiveSelf()) << "a video is available";
  // Read before the double is tapped, so that both a payment made too early and a second payment
  // would show up against it.
  const int64_t coins = app->GetCurrencies();

  TapOn(*popup.doubleBtn);
  Step(3);  // the video's completion comes in a later frame
  EXPECT_TRUE(popup.collected);
  TapOn(*popup.collectBtn);  // ignored: already collected
  EXPECT_EQ(app->GetCurrencies(), coins) << "paid only once the popup has gone";
  Step(20);
  EXPECT_FALSE(popup.IsBusy());
  // The double turns the 90 owed into 180. A collect tap that was not ignored would have added to
  // this sum.
  EXPECT_EQ(app->GetCurrencies(), coins + 180);
  Step(60);
  EXPECT_EQ(app->GetCurrencies(), coins + 180) << "once";
  EXPECT_FALSE(popup.IsBusy()) << "no new offer";
}

TEST_F(MainMenuTest, RefusedDoubleKeepsThePopupAndCollectStillPays) {
  UIRewardsPopup& popup = *menu->rewardsPopup;
  Record().lastIdleGetTime -= 3LL * 3600 * UtcClock::TICKS_PER_SECOND;
  app->idleController->shouldGiveRewards = true;
  Step(2);
  ASSERT_TRUE(popup.IsShown());
  const int64_t coins = app->GetCurrencies();
  // The video is still available here but does not complete, unlike the re-spin test, where there
  // is none to show.
  Sdk().rewardedCompletes = false;
  TapOn(*popup.doubleBtn);
  Step(5);
  EXPECT_TRUE(popup.IsShown());
  EXPECT_FALSE(popup.collected);
  TapOn(*popup.collectBtn);
  Step(20);
  EXPECT_EQ(app->GetCurrencies(), coins + 90);
}

// The texts are copied as strings before anything changes, so a later refresh of the button cannot
// alter the values compared against. The cost is read after the coins arrive and before the
// upgrade, so the last check sees the upgrade's effect alone.
TEST_F(MainMenuTest, AnUpgradeButtonsTextsFollowItsLevelThroughCoinsAndUpgrades) {
  ASSERT_FALSE(menu->upgrades.empty());
  UIUpgradeButton& button = *menu->upgrades[0];
  ASSERT_TRUE(button.level && button.value && button.cost);
  const int64_t shownLevel = button.level->CurrentValue();
  const std::string shownValue = button.value->GetText();
  const std::string description = button.GetDescription();
  app->WinCurrencies(100000);  // coins refresh the button, they leave its texts as they are
  Step(1);
  EXPECT_EQ(button.level->CurrentValue(), shownLevel);
  EXPECT_EQ(button.value->GetText(), shownValue);
  const int64_t shownCost = button.cost->CurrentValue();
  ASSERT_TRUE(app->Upgrade(button.type, false));
  Step(1);
  EXPECT_EQ(button.level->CurrentValue(), shownLevel + 1);
  EXPECT_NE(button.value->GetText(), shownValue);
  EXPECT_NE(button.GetDescription(), description);
  EXPECT_NE(button.cost->CurrentValue(), shownCost);
}

TEST_F(MainMenuTest, AMaxedStatIsNeverReadyAndAnAffordableOneIs) {
  ASSERT_EQ(menu->upgrades.size(), 3u);
  app->WinCurrencies(100000);
  Step(1);
  for (const Ref<UIUpgradeButton>& b : menu->upgrades) EXPECT_TRUE(b->IsReady()) << b->node().Name();
  // Looked up by its type, so the test does not depend on the order of the buttons.
  UIUpgradeButton* fever = nullptr;
  for (const Ref<UIUpgradeButton>& b : menu->upgrades) {
    if (b->type.type == SavedDataTUCategory::INCREMENTAL_WEAPON_FEVER_FREQUENCY) fever = b.Get();
  }
  ASSERT_TRUE(fever);
  // Each of the eight upgrades has to succeed, which also proves that the 100000 coins cover them;
  // the eighth brings the stat to its maximum.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(app->Upgrade(fever->type, false));
  Step(1);
  EXPECT_FALSE(fever->IsReady()) << "at its maximum level";
  EXPECT_TRUE(fever->maxMark && fever->maxMark->ActiveSelf());
  // Read after the upgrades have been paid, so the tap on the maxed button is the only thing that
  // could change it.
  const int64_t coins = app->GetCurrencies();
  TapOn(fever->node());
  EXPECT_EQ(app->GetCurrencies(), coins);
}

}  // namespace
