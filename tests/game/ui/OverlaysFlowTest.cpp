// The shipped scene's way from one run to the next: the main menu waits for Play, the play
// screen and the HUD follow the run, after a win or a loss its end screen shows, and leaving
// it the next run waits behind the main menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/ScriptedTouches.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "game/ui/screens/UICoreGame.h"
#include "game/ui/screens/UIGameOver.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UIVictory.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

class OverlaysFlowTest : public ::testing::Test {
 protected:
  OverlaysFlowTest()
      : play(game.run->scene.Root().GetComponentInChildren<UICoreGame>(true)),
        menu(game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true)),
        victory(game.run->scene.Root().GetComponentInChildren<UIVictory>(true)),
        gameOver(game.run->scene.Root().GetComponentInChildren<UIGameOver>(true)),
        app(game.app) {
    // The popups hidden at creation play their hide animation first.
    Step(20);
  }

  void Step(int frames) { game.Step(frames); }
  // A tap on Play.
  void Tap() {
    ScriptedTouches touch(game.run->input);
    Vector3 c[4];
    menu->playButton->GetComponent<RectTransform>()->GetWorldCorners(c);
    touch.Down({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    Step(1);
    touch.Up();
    Step(1);
  }
  CoreController& Core() { return *app->coreGame; }
  bool In(const GameStateType& state) { return Core().GameStateMachine.CurrentState == &state; }
  bool MenuShown() { return menu->IsShown(); }
  bool PlayShown() { return play->IsShown(); }
  std::string Label(const Ref<Text>& text) { return text && text->node().ActiveInHierarchy() ? text->text : "(hidden)"; }
  std::string Label(const Ref<Toolkit::TextWrapper>& text) {
    return text && text->node().ActiveInHierarchy() ? text->GetText() : "(hidden)";
  }
  std::string Label(const Ref<Toolkit::UIIncrementableCounter>& counter) {
    return counter && counter->node().ActiveInHierarchy() ? Label(counter->text) : "(hidden)";
  }

  ShippedGameSession game;
  UICoreGame* play = nullptr;
  UIMainMenu* menu = nullptr;
  UIVictory* victory = nullptr;
  UIGameOver* gameOver = nullptr;
  AppController* app = nullptr;
};

TEST_F(OverlaysFlowTest, PlayStartsTheRunAndAWinGoesBackToTheMainMenuWithTheNextLevel) {
  ASSERT_TRUE(play && menu && menu->playButton && victory && app && app->coreGame);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(Label(play->hud->levelText), "Level 1");

  Tap();
  EXPECT_TRUE(In(Core().GS_STARTED));
  EXPECT_FALSE(Core().CurrentPlayer->charac->Moving) << "the tap on Play lands on the menu, not on the player";
  Step(20);  // the menu's hide clip
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(PlayShown());
  EXPECT_EQ(Label(play->hud->levelText), "Level 1");
  EXPECT_EQ(Label(play->score), "0");
  EXPECT_EQ(Label(play->combo), "(hidden)");

  Core().DebugWin();
  Step(1);
  EXPECT_TRUE(victory->IsShown());
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(app->GetPlayerLevel(), 1);
  Step(300);
  EXPECT_TRUE(In(Core().GS_WON)) << "the victory screen waits for the player";
  victory->Continue();
  Step(20);  // the interstitial's end, then the screen's hide animation
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_EQ(Core().CurrentLevelIdx, 1);
  Step(20);  // the play screen's hide clip
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(Label(play->hud->levelText), "Level 2");

  Tap();
  EXPECT_TRUE(In(Core().GS_STARTED));
  EXPECT_EQ(Label(play->hud->levelText), "Level 2");
  EXPECT_FALSE(victory->IsShown());
}

TEST_F(OverlaysFlowTest, ALossShowsTheGameOverScreenThenTheSameLevelWaitsAgain) {
  ASSERT_TRUE(play && menu && menu->playButton && gameOver && app && app->coreGame);
  Tap();
  ASSERT_TRUE(In(Core().GS_STARTED));
  Core().CurrentPlayer->charac->DieNow(0.0f);
  Step(1);
  EXPECT_TRUE(In(Core().GS_GAME_OVER));
  EXPECT_TRUE(gameOver->IsShown());
  gameOver->Quit();
  Step(2);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_EQ(Core().CurrentLevelIdx, 0);
  EXPECT_EQ(app->GetPlayerLevel(), 0);
  Step(20);  // the screens' hide clips
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(game.log.Count("[info] GAME OVER"), 1u);
}

}  // namespace
