// The end screens on the shipped scene: the victory's count-ups, stars and multiply offer,
// the weapon reward at its exact level, the game over's revive countdown, and every way
// back to the main menu through one interstitial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/actors/Character.h"
#include "game/actors/Player.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/ui/framework/UIMessagePopup.h"
#include "game/ui/screens/UIGameOver.h"
#include "game/ui/screens/UIVictory.h"
#include "game/ui/screens/UIWeaponReward.h"
#include "game/weapons/WeaponDef.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

// Plays real runs on the shipped scene and ends them by force. Play starts a run, Win or Die ends
// it and waits for its screen, and the tests then press the screen's buttons by calling its
// methods. The scripted SDK decides how each video ends and counts the calls it gets.
class EndScreensTest : public ::testing::Test {
 protected:
  EndScreensTest()
      : victory(Find<UIVictory>()), reward(Find<UIWeaponReward>()), gameOver(Find<UIGameOver>()), app(game.app) {
    Step(20);  // the menus hidden at creation play their hide animation
    app->coreGame->onRevive.Subscribe([this] { ++revives; });
    app->onGameExited.Subscribe([this] { ++exits; });
  }

  template <typename T>
  T* Find() {
    // The argument includes inactive nodes, which matters because the end screens are hidden until
    // a run is over.
    return game.run->scene.Root().GetComponentInChildren<T>(true);
  }
  void Step(int frames) { game.Step(frames); }
  // Cuts down to whole frames, so a test that must pass a time limit adds a little, as the revive
  // countdown does with 0.1 s.
  void Seconds(float s) { Step(static_cast<int>(s * ShippedGameSession::FRAMES_PER_SECOND)); }
  CoreController& Core() { return *app->coreGame; }
  ScriptedPublisherSdk& Sdk() { return game.platform->publisherSdk; }
  bool In(const GameStateType& state) { return Core().GameStateMachine.CurrentState == &state; }
  static std::string Shown(const Ref<Toolkit::UIIncrementableCounter>& c) { return c->text->GetText(); }
  // A run of the player's level, started, then lost or won with these counts.
  void Play(int64_t level = -1) {
    // A negative level keeps the saved one. Otherwise the level is stored first and Quit then
    // brings back the warm-up on it, before Go starts the run. The assertions in these helpers
    // leave only the helper on failure; the test itself goes on.
    if (level >= 0) {
      app->SetLevel(SavedDataTUType::LEVEL_IDX, level);
      app->Quit();
    }
    app->Go();
    Step(1);
    ASSERT_TRUE(In(Core().GS_STARTED));
  }
  void Win(int32_t killed, int32_t toKill) {
    // The counts are written before the win, because the victory screen takes its ratio and texts
    // from them when it shows.
    Core().AiKilledLevel = killed;
    Core().AiToKillLevel = toKill;
    Core().DebugWin();
    Step(1);
    ASSERT_TRUE(victory->IsShown());
  }
  void Die() {
    Core().CurrentPlayer->charac->DieNow(0.0f);
    Step(1);
    ASSERT_TRUE(gameOver->IsShown());
  }
  std::vector<bool> StarsLit() {
    std::vector<bool> lit;
    // A star is lit when its animator's IsReached flag is set, so this reads the state given to
    // the animation and not what is drawn.
    for (const Ref<Animator>& s : victory->stars) lit.push_back(s->GetBool(Animator::StringToHash("IsReached")));
    return lit;
  }

  // Declared before the pointers, because their initialisers search its scene and members are
  // built in the order of declaration.
  ShippedGameSession game;
  UIVictory* victory = nullptr;
  UIWeaponReward* reward = nullptr;
  UIGameOver* gameOver = nullptr;
  AppController* app = nullptr;
  int revives = 0;
  int exits = 0;
};

TEST_F(EndScreensTest, VictoryCountsUpAndLightsTheStarsTheGaugePasses) {
  ASSERT_TRUE(victory && reward && gameOver && app);
  // The expected stars rest on these thresholds: a ratio of 0.5 passes 0.4 only, and 1.0 passes
  // all three. If the level's definition changes, the test stops here instead of failing on the
  // stars.
  ASSERT_EQ(Core().Def().stars, (std::vector<float>{0.4f, 0.7f, 0.95f}));
  struct Case {
    int32_t killed, toKill;
    std::string ratio, pushed;
    std::vector<bool> lit;
  };
  // No enemy to kill counts as all pushed: a full gauge, never a division by zero.
  const Case cases[] = {
      {5, 10, "50%", "5/10", {true, false, false}},
      {10, 10, "100%", "10/10", {true, true, true}},
      {0, 0, "100%", "0/0", {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio + " " + c.pushed);
    Play();
    Core().FollowerToSave = 5;
    Win(c.killed, c.toKill);
    ASSERT_EQ(victory->stars.size(), 3u);
    // From the second round on, this also shows that the stars lit by the round before have been
    // put out again.
    EXPECT_EQ(StarsLit(), (std::vector<bool>{false, false, false})) << "the gauge waits for the percentage";
    EXPECT_EQ(victory->pushedAiGauge->CurrentValue(), 0.0f);
    Seconds(3.0f);
    EXPECT_EQ(Shown(victory->pushedAiRatioCounter), c.ratio);
    EXPECT_EQ(Shown(victory->pushedAiCounter), c.pushed);
    EXPECT_EQ(Shown(victory->savedFollowerCounter), "0/5");
    EXPECT_FLOAT_EQ(victory->pushedAiGauge->CurrentValue(), UIVictory::KillRatio(c.killed, c.toKill));
    EXPECT_EQ(StarsLit(), c.lit);
    victory->Continue();
    Step(2);
    ASSERT_TRUE(In(Core().GS_WARMUP));
  }
}

TEST_F(EndScreensTest, MultiplyIsOfferedAfterTheCountAndAppliedOnceForAWatchedVideo) {
  Play();
  Core().WinCurrency(40, nullptr);
  // Read after the 40 coins were won, so they are already included. Tripling brings the run to 120
  // and adds only the missing 80 to the wallet.
  const int64_t banked = app->GetCurrencies();
  Win(3, 3);
  EXPECT_FALSE(victory->multiplyCoinsCont->ActiveSelf());
  Seconds(2.0f);
  ASSERT_TRUE(victory->multiplyCoinsCont->ActiveSelf());
  EXPECT_EQ(Shown(victory->coinsCont), "40");
  EXPECT_EQ(Shown(victory->coinsMultiplierCounter), "Get x3");

  // Refused, then none available: the screen stays as it was (the no-video notice opens).
  Sdk().rewardedCompletes = false;
  // The video is shown but not completed. This is the first of the two calls that the SDK counts
  // below.
  victory->MultiplyCurrencies();
  Step(2);
  Sdk().rewardedAvailable = false;
  victory->MultiplyCurrencies();
  Step(2);
  EXPECT_EQ(Core().CurrenciesWon, 40);
  EXPECT_TRUE(victory->multiplyCoinsCont->ActiveSelf());
  EXPECT_TRUE(Find<UIMessagePopup>()->IsShown());

  Sdk().rewardedAvailable = Sdk().rewardedCompletes = true;
  victory->MultiplyCurrencies();
  victory->MultiplyCurrencies();  // a second press while the video is under way
  // The refused video and this one make two. The request without an available video and the second
  // press never reach the SDK.
  EXPECT_EQ(Sdk().CallCount("ShowRewardedVideo"), 2) << "none asked of the SDK while it has none";
  Step(2);
  EXPECT_EQ(Core().CurrenciesWon, 120);
  EXPECT_EQ(app->GetCurrencies(), banked + 80);
  EXPECT_FALSE(victory->multiplyCoinsCont->ActiveSelf());
  // Calls the completion directly, as if the SDK had reported the same video twice. The offer is
  // already used, so the coins stay at 120.
  victory->MultiplyCurrencyCallback(true);  // a late second completion adds nothing
  Seconds(1.5f);
  EXPECT_EQ(Core().CurrenciesWon, 120);
  EXPECT_EQ(Shown(victory->coinsCont), "120");
}

TEST_F(EndScreensTest, ContinueGoesBackToTheMenuThroughOneInterstitial) {
  Play();
  Win(1, 2);
  // Drops the calls made up to here, so the count below covers only the two presses on Continue.
  Sdk().ClearCalls();
  victory->Continue();
  victory->Continue();
  EXPECT_EQ(Sdk().CallCount("ShowInterstitial"), 1);
  EXPECT_TRUE(In(Core().GS_WON)) << "the menu waits for the interstitial's end";
  Step(2);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  // The win moved the player from level 0 to level 1; the second press did not skip another level.
  EXPECT_EQ(Core().CurrentLevelIdx, 1);
  Step(20);  // the hide animation
  EXPECT_FALSE(victory->IsShown());
  EXPECT_FALSE(reward->IsShown());
}

TEST_F(EndScreensTest, TheWeaponRewardShowsOnlyForTheLevelThatUnlocksAWeapon) {
  // The tornado unlocks after level 5: winning from player level 4 makes it 5.
  struct Case {
    int64_t level;
    bool rewarded;
  };
  // The levels on either side of the unlocking one are tried too, so a reward given from that
  // level onwards would fail at 5.
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{5, false}}) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    Win(1, 1);
    Seconds(1.0f);
    victory->Continue();
    // With a reward, Continue on the victory screen leads to the reward screen, and the
    // interstitial comes only when that one is left. Without one, the run goes straight back to
    // the warm-up.
    Step(20);
    EXPECT_EQ(reward->IsShown(), c.rewarded);
    if (c.rewarded) {
      EXPECT_FALSE(victory->IsShown()) << "every other menu closes";
      EXPECT_FALSE(victory->hud->sectionsProgression->node().ActiveSelf()) << "the section row stays away";
      ASSERT_TRUE(reward->weaponDef);
      EXPECT_EQ(reward->weaponDef->Id(), "tornado");
      EXPECT_EQ(reward->message->GetText(), "The Tornado is yours!");
      EXPECT_EQ(app->lastRewardWeapon, reward->weaponDef);
      Sdk().ClearCalls();
      reward->Continue();
      reward->Continue();
      EXPECT_EQ(Sdk().CallCount("ShowInterstitial"), 1);
    }
    Step(20);
    EXPECT_TRUE(In(Core().GS_WARMUP));
    EXPECT_FALSE(reward->IsShown());
    EXPECT_EQ(Core().CurrentLevelIdx, c.level + 1);
  }
}

TEST_F(EndScreensTest, TheReviveOfferRunsOutOverItsDurationThenOnlyRetryShows) {
  Play();
  Sdk().ClearCalls();
  Die();
  const float duration = Core().Def().maxRespawnDuration;
  // The duration comes from the level's definition. It has to be long enough for the half-way
  // reading and its tolerance to mean something.
  ASSERT_GT(duration, 1.0f);
  EXPECT_TRUE(gameOver->RespawnOffered());
  EXPECT_FALSE(gameOver->retryCont->ActiveSelf());
  EXPECT_EQ(Sdk().CallCount("NotifyRewardedVideoButtonShown Respawn"), 1);
  EXPECT_NEAR(gameOver->respawnGauge->CurrentValue(), 1.0f, 0.01f);
  Seconds(duration * 0.5f);
  EXPECT_NEAR(gameOver->respawnGauge->CurrentValue(), 0.5f, 0.05f);
  // The second half plus a margin, so that dropped fractions of a frame cannot leave the countdown
  // just short of its end.
  Seconds(duration * 0.5f + 0.1f);
  EXPECT_FALSE(gameOver->RespawnOffered());
  EXPECT_TRUE(gameOver->retryCont->ActiveSelf());
  gameOver->Respawn();  // the offer is over
  Step(2);
  EXPECT_EQ(revives, 0);
  gameOver->Quit();
  // The repeated press must not ask for a second interstitial or leave the run twice, so exits is
  // 1 at the end.
  gameOver->Quit();
  EXPECT_EQ(Sdk().CallCount("ShowInterstitial"), 1);
  Step(2);
  EXPECT_TRUE(In(Core().GS_WARMUP));
  EXPECT_EQ(Core().CurrentLevelIdx, 0) << "the same level again";
  EXPECT_EQ(exits, 1);
}

TEST_F(EndScreensTest, ARefusedVideoLeavesTheOfferAndAWatchedOneRevivesAtTheSectionStartOnce) {
  Play();
  Die();
  Sdk().rewardedCompletes = false;
  // The offer is still open, but the video ends without a reward. The game over state and the
  // countdown must both survive that.
  gameOver->Respawn();
  Step(2);
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(In(Core().GS_GAME_OVER));
  EXPECT_TRUE(gameOver->RespawnOffered()) << "the countdown goes on";

  Sdk().rewardedCompletes = true;
  gameOver->Respawn();
  gameOver->Respawn();  // a second press while the video is under way
  Step(2);
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(In(Core().GS_STARTED));
  Step(20);  // the hide animation
  EXPECT_FALSE(gameOver->IsShown());
  EXPECT_TRUE(Core().RespawnDone);
  // The player has to stand at the start of the current section, not where he died. Only x and z
  // are compared; the height is left out.
  const Vector3 start = Core().CurrentSection()->startTransition->playerStart->transform.Position();
  const Vector3 at = Core().CurrentPlayer->transform().Position();
  EXPECT_NEAR(at.x, start.x, 0.05f);
  EXPECT_NEAR(at.z, start.z, 0.05f);

  Sdk().ClearCalls();
  // RespawnDone is set by now, so a second death in the same level shows the retry at once and
  // does not announce a video button to the SDK.
  Die();
  EXPECT_FALSE(gameOver->RespawnOffered()) << "one revive per level";
  EXPECT_TRUE(gameOver->retryCont->ActiveSelf());
  EXPECT_EQ(Sdk().CallCount("NotifyRewardedVideoButtonShown Respawn"), 0);
}

TEST_F(EndScreensTest, WithoutAVideoTheGameOverOffersOnlyTheRetry) {
  // Set before the death, because the screen decides when it shows whether it can offer a video.
  Sdk().rewardedAvailable = false;
  Play();
  Sdk().ClearCalls();
  Die();
  EXPECT_FALSE(gameOver->RespawnOffered());
  EXPECT_TRUE(gameOver->retryCont->ActiveSelf());
  EXPECT_EQ(Sdk().CallCount("NotifyRewardedVideoButtonShown Respawn"), 0);
  // Declining an offer that was never made must leave the retry button in place.
  gameOver->NoThanks();
  EXPECT_TRUE(gameOver->retryCont->ActiveSelf());
}

}  // namespace
