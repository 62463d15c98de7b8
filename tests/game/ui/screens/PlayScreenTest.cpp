// The play screen and the HUD in the shipped scene: the quit question stops the game's
// clock and keeps its touch from the player, the section row of the current group, the
// arrows for the last enemies and the checkpoint interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UICoreGame.h"
#include "game/ui/screens/UILevelSectionsProgression.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

class PlayScreenTest : public ::testing::Test {
 protected:
  PlayScreenTest() : play(game.run->scene.Root().GetComponentInChildren<UICoreGame>(true)), app(game.app) {
    Step(20);  // the popups hidden at creation play their hide animation first
  }

  void Step(int frames) { game.Step(frames); }
  // A tap at a point given as fractions of the screen (0,0 lower left).
  void Tap(Vector2 at) {
    touch.Down({Screen::width * at.x, Screen::height * at.y});
    Step(2);
    touch.Up();
    Step(1);
  }
  void StartLevel() {
    auto* menu = game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true);
    ASSERT_TRUE(menu && menu->playButton);
    Tap(At(*menu->playButton));
    ASSERT_TRUE(In(Core().GS_STARTED));
    Step(10);
  }
  // A drawn level behind the menu: the first levels of a fresh game are lessons.
  void WarmUpDrawnLevel() {
    app->SetLevel(SavedDataTUType::LEVEL_IDX, 3);
    app->Quit();
    Step(30);
  }
  // The middle of a button, as fractions of the screen.
  Vector2 At(const Button& button) {
    Vector3 c[4];
    button.GetComponent<RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f / Screen::width, (c[0].y + c[2].y) * 0.5f / Screen::height};
  }
  CoreController& Core() { return *app->coreGame; }
  bool In(const GameStateType& state) { return Core().GameStateMachine.CurrentState == &state; }
  bool PlayerMoving() { return Core().CurrentPlayer->charac->Moving; }

  ShippedGameSession game;
  ScriptedTouches touch{game.run->input};
  UICoreGame* play = nullptr;
  AppController* app = nullptr;
};

TEST_F(PlayScreenTest, QuitAsksFirstWithTheGameStoppedAndItsTouchNeverReachesThePlayer) {
  ASSERT_TRUE(play && play->quitButton && play->quitConfirmPopup);
  StartLevel();
  ASSERT_TRUE(play->IsShown());
  UIConfirmPopup& popup = *play->quitConfirmPopup;

  // Held on the quit button for a while: the player does not walk.
  touch.Down({Screen::width * At(*play->quitButton).x, Screen::height * At(*play->quitButton).y});
  Step(5);
  EXPECT_FALSE(PlayerMoving()) << "a touch on the quit button is not a walking touch";
  touch.Up();
  Step(20);
  EXPECT_TRUE(popup.IsShown());
  EXPECT_EQ(Time::timeScale, 0.0f);
  float frozen = Time::time;
  Step(30);
  EXPECT_EQ(Time::time, frozen) << "the level waits behind the question";

  // The back key cancels: the level goes on where it was.
  touch.PressBack();
  Step(20);
  EXPECT_FALSE(popup.IsShown());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(In(Core().GS_STARTED));
  EXPECT_TRUE(play->IsShown());

  // Asked again and confirmed: back to the start screen with the same level built anew.
  Tap(At(*play->quitButton));
  Step(20);
  ASSERT_TRUE(popup.IsShown());
  ASSERT_TRUE(popup.confirmButton);
  Tap(At(*popup.confirmButton));
  Step(20);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_FALSE(play->IsShown());
  auto* menu = game.run->scene.Root().GetComponentInChildren<UIMainMenu>(true);
  EXPECT_TRUE(menu && menu->IsShown());
}

TEST_F(PlayScreenTest, ATouchAwayFromTheButtonsStillWalks) {
  StartLevel();
  touch.Down({Screen::width * 0.5f, Screen::height * 0.3f});
  Step(3);
  touch.MoveTo({Screen::width * 0.5f, Screen::height * 0.36f});
  Step(3);
  EXPECT_TRUE(PlayerMoving()) << "the HUD and the play screen do not swallow walking touches";
  touch.Up();
  Step(1);
}

TEST_F(PlayScreenTest, ArrowsPointAtTheLastFewEnemiesOnly) {
  WarmUpDrawnLevel();  // the first lessons start without enemies
  StartLevel();
  const std::size_t arrows = play->arrows.size();
  ASSERT_EQ(arrows, 4u);
  std::vector<Ref<AI>> all = Core().CurrentAIs;
  ASSERT_GE(all.size(), 1u);
  auto shown = [&] {
    return std::count_if(play->arrows.begin(), play->arrows.end(), [](const Ref<UITargetArrow>& a) { return a->target; });
  };
  // Three enemies left and four arrows: three arrows; five and four: none.
  Core().CurrentAIs.assign(3, all[0]);
  play->UpdateArrows();
  EXPECT_EQ(shown(), 3);
  Core().CurrentAIs.assign(5, all[0]);
  play->UpdateArrows();
  EXPECT_EQ(shown(), 0);
  Core().CurrentAIs = all;
}

TEST_F(PlayScreenTest, TheCheckpointInterstitialComesAfterASectionButNotTheLastNorInALesson) {
  auto interstitials = [&] {
    const auto& calls = game.platform->publisherSdk.Calls();
    return std::count(calls.begin(), calls.end(), std::string("ShowInterstitial"));
  };
  StartLevel();  // level 0 of a fresh game: the first lesson
  ASSERT_GE(Core().CurrentLevel().size(), 2u);
  const auto inLesson = interstitials();
  Core().CurrentSectionIndex = 0;
  play->OnSectionComplete();
  EXPECT_EQ(interstitials(), inLesson) << "a lesson is never interrupted";

  WarmUpDrawnLevel();
  StartLevel();
  const int sections = static_cast<int>(Core().CurrentLevel().size());
  ASSERT_GE(sections, 2);
  const auto before = interstitials();
  Core().CurrentSectionIndex = 0;
  play->OnSectionComplete();
  EXPECT_EQ(interstitials(), before + 1);
  Core().CurrentSectionIndex = sections - 1;
  play->OnSectionComplete();
  EXPECT_EQ(interstitials(), before + 1) << "no interstitial after the last section";
  Core().CurrentSectionIndex = 0;
}

struct RowCase {
  int64_t playerLevel;  // 0-based
  int32_t frequency;
  int64_t first;        // 1-based
};

TEST(SectionRowMaths, TheFirstLevelOfTheGroup) {
  const RowCase cases[] = {{7, 5, 6}, {4, 5, 1}, {5, 5, 6}, {0, 5, 1}, {0, 1, 1}, {3, 1, 4}, {3, 0, 4}};
  for (const RowCase& c : cases) {
    EXPECT_EQ(UILevelSectionsProgression::FirstLevelOf(c.playerLevel, c.frequency), c.first)
        << "level " << c.playerLevel << ", groups of " << c.frequency;
  }
}

TEST_F(PlayScreenTest, TheSectionRowShowsTheGroupAndIsRebuiltWhenAWinStartsANewOne) {
  UILevelSectionsProgression* row = play->hud->sectionsProgression.Get();
  ASSERT_TRUE(row);
  ASSERT_EQ(Core().def->specialLevelFrequency, 5);
  auto levels = [&] {
    std::string s = row->startSection->levelTxt->GetText();
    for (const auto& section : row->sections) {
      s += " " + section->levelTxt->GetText() + (section->special->ActiveSelf() ? "*" : "");
    }
    return s;
  };
  auto current = [&](UISection& s) { return s.anim->GetBool(Animator::StringToHash("Current")); };
  auto complete = [&](UISection& s) { return s.anim->GetBool(Animator::StringToHash("Complete")); };
  EXPECT_EQ(levels(), "1 2 3 4 5*");
  EXPECT_TRUE(current(*row->startSection));

  // Level 5 (0-based 4) is the group's special level, and the current one.
  for (int i = 0; i < 4; ++i) {
    StartLevel();
    Core().DebugWin();
    Step(3);
    app->Quit();
    Step(20);
  }
  ASSERT_EQ(app->GetPlayerLevel(), 4);
  EXPECT_EQ(levels(), "1 2 3 4 5*");
  EXPECT_TRUE(complete(*row->startSection));
  EXPECT_TRUE(current(*row->sections[3]));
  EXPECT_FALSE(complete(*row->sections[3]));

  StartLevel();
  Core().DebugWin();
  Step(3);
  EXPECT_FALSE(row->node().ActiveSelf()) << "the victory screen keeps the row away";
  app->Quit();
  Step(20);
  EXPECT_TRUE(row->node().ActiveSelf());
  EXPECT_EQ(levels(), "6 7 8 9 10*") << "level 6 starts a new group";
  EXPECT_TRUE(current(*row->startSection));
  EXPECT_FALSE(complete(*row->startSection));
}

}  // namespace
