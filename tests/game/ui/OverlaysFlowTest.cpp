// The shipped scene's way from one run to the next: the main menu waits for Play, the play
// screen and the HUD follow the run, and after a win or a loss the outcome overlay shows,
// then the next run waits behind the main menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "game/level/CoreController.h"
#include "game/ui/overlays/UIOverlaysRoot.h"
#include "game/ui/screens/UICoreGame.h"
#include "game/ui/screens/UIMainMenu.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

class OverlaysFlowTest : public ::testing::Test {
 protected:
  OverlaysFlowTest()
      : root(game.run->scene.Root().GetComponentInChildren<UIOverlaysRoot>(true)),
        play(game.run->scene.Root().GetComponentInChildren<UICoreGame>(true)),
        menu(game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true)),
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
  bool StartShown() { return menu->IsShown(); }
  bool PlayShown() { return play->IsShown(); }
  std::string Label(const Ref<Text>& text) { return text && text->node().ActiveInHierarchy() ? text->text : "(hidden)"; }
  std::string Label(const Ref<Toolkit::TextWrapper>& text) {
    return text && text->node().ActiveInHierarchy() ? text->GetText() : "(hidden)";
  }
  std::string Label(const Ref<Toolkit::UIIncrementableCounter>& counter) {
    return counter && counter->node().ActiveInHierarchy() ? Label(counter->text) : "(hidden)";
  }

  ShippedGameSession game;
  UIOverlaysRoot* root = nullptr;
  UICoreGame* play = nullptr;
  UIMainMenu* menu = nullptr;
  AppController* app = nullptr;
};

TEST_F(OverlaysFlowTest, PlayStartsTheRunAndAWinGoesBackToTheMainMenuWithTheNextLevel) {
  ASSERT_TRUE(root && play && menu && menu->playButton && app && app->coreGame);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_TRUE(StartShown());
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(Label(play->hud->levelText), "Level 1");

  Tap();
  EXPECT_TRUE(In(Core().GS_STARTED));
  EXPECT_FALSE(Core().CurrentPlayer->charac->Moving) << "the tap on Play lands on the menu, not on the player";
  Step(20);  // the menu's hide clip
  EXPECT_FALSE(StartShown());
  EXPECT_TRUE(PlayShown());
  EXPECT_EQ(Label(play->hud->levelText), "Level 1");
  EXPECT_EQ(Label(play->score), "0");
  EXPECT_EQ(Label(play->combo), "(hidden)");
  EXPECT_EQ(Label(root->outcomeText), "(hidden)");

  Core().DebugWin();
  Step(1);
  EXPECT_EQ(Label(root->outcomeText), "Victory!");
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(app->GetPlayerLevel(), 1);
  Step(static_cast<int>(root->endDelay * 60.0f) - 5);
  EXPECT_TRUE(In(Core().GS_WON)) << "the outcome stays a moment";
  Step(10);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_EQ(Core().CurrentLevelIdx, 1);
  Step(20);  // the play screen's hide clip
  EXPECT_TRUE(StartShown());
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(Label(play->hud->levelText), "Level 2");

  Tap();
  EXPECT_TRUE(In(Core().GS_STARTED));
  EXPECT_EQ(Label(play->hud->levelText), "Level 2");
  EXPECT_EQ(Label(root->outcomeText), "(hidden)");
}

TEST_F(OverlaysFlowTest, ALossShowsTheOutcomeThenTheSameLevelWaitsAgain) {
  ASSERT_TRUE(root && play && menu && menu->playButton && app && app->coreGame);
  Tap();
  ASSERT_TRUE(In(Core().GS_STARTED));
  Core().CurrentPlayer->charac->DieNow(0.0f);
  Step(1);
  EXPECT_TRUE(In(Core().GS_GAME_OVER));
  EXPECT_EQ(Label(root->outcomeText), "Game over");
  Step(static_cast<int>(root->endDelay * 60.0f) + 5);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_EQ(Core().CurrentLevelIdx, 0);
  EXPECT_EQ(app->GetPlayerLevel(), 0);
  EXPECT_TRUE(StartShown());
  EXPECT_EQ(game.log.Count("[info] GAME OVER"), 1u);
}

}  // namespace
