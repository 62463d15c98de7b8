// The bot's decisions on scripted views: what the finger does for what a player would see.
#include <gtest/gtest.h>

#include <vector>

#include "tools/autoplay/AutoplayBrain.h"

namespace {

// A view in play with nothing in it; by default the player looks along +y, so "ahead" below means
// a larger y.
BotView Playing(Vector2 player, Vector2 facing = {0.0f, 1.0f}) {
  BotView view;
  view.phase = BotView::Phase::PLAYING;
  view.player = player;
  view.facing = facing;
  return view;
}

// Decides `frames` times on the same view and answers the last decision.
BotIntent DecideFor(AutoplayBrain& brain, const BotView& view, int frames) {
  // Hold and cooldown are counted in decisions, so repeating one view is how these tests let time
  // pass.
  BotIntent last;
  for (int i = 0; i < frames; ++i) last = brain.Decide(view);
  return last;
}

// Frames until the brain releases to fire, counting that frame; -1 when it does not within `limit`.
int FramesUntilRelease(AutoplayBrain& brain, const BotView& view, int limit) {
  // Counting from 1 makes a release on the very first decision answer 1. The brain keeps its
  // state, so a second call goes on from where the first stopped.
  for (int i = 1; i <= limit; ++i) {
    if (brain.Decide(view).kind == BotIntent::Kind::RELEASE) return i;
  }
  return -1;
}

TEST(AutoplayBrainTest, TapsTheStartScreenAndWaitsWithTheFingerUpOutsidePlay) {
  AutoplayBrain brain;
  BotView menu;
  menu.phase = BotView::Phase::MENU;
  EXPECT_EQ(brain.Decide(menu).kind, BotIntent::Kind::TAP);
  BotView waiting;
  waiting.phase = BotView::Phase::WAITING;
  // An open finish would draw the finger in play; here the phase has to win over it.
  waiting.finishOpen = true;
  EXPECT_EQ(brain.Decide(waiting).kind, BotIntent::Kind::IDLE);
}

TEST(AutoplayBrainTest, WalksToTheOpenFinishOfAClearSectionAndStandsStillWhileItIsClosed) {
  AutoplayBrain brain;
  BotView view = Playing({0, 0});
  EXPECT_EQ(DecideFor(brain, view, 10).kind, BotIntent::Kind::IDLE) << "nothing to do: the finger stays up";

  view.finishOpen = true;
  view.finish = {3, 4};
  BotIntent intent = DecideFor(brain, view, 10);
  EXPECT_EQ(intent.kind, BotIntent::Kind::HOLD);
  EXPECT_EQ(intent.goal, BotIntent::Goal::FINISH);
  // The offset (3, 4) is 5 long, so the unit direction is (0.6, 0.8).
  EXPECT_NEAR(intent.direction.x, 0.6f, 1e-5f);
  EXPECT_NEAR(intent.direction.y, 0.8f, 1e-5f);
  EXPECT_EQ(intent.target.x, 3.0f);
  EXPECT_EQ(intent.target.y, 4.0f);
}

TEST(AutoplayBrainTest, ReleasesToFireOnceAnEnemyStandsInTheConeThenWalksOnAfterTheCooldown) {
  AutoplayBrain brain;
  // Position, the spot to push from, and whether a push pays off. At 0.5 aside and 3 ahead it
  // stands about 9 degrees off the facing.
  std::vector<BotEnemy> enemies{{{0.5f, 3.0f}, {0.5f, 3.0f}, true}};
  BotView view = Playing({0, 0});
  view.enemies = enemies;
  view.finishOpen = true;  // enemies first, even with the way open

  int frames = FramesUntilRelease(brain, view, 60);
  ASSERT_GT(frames, 0);
  EXPECT_GT(frames, brain.minHoldFrames) << "the finger is held a moment before the release";

  // Right after firing it touches again and walks at the enemy; it fires again only after the cooldown.
  BotIntent intent = DecideFor(brain, view, brain.releaseFrames + 1);
  EXPECT_EQ(intent.kind, BotIntent::Kind::HOLD);
  EXPECT_EQ(intent.goal, BotIntent::Goal::ENEMY);
  // The decisions just spent, `releaseFrames + 1`, are taken off, so the two releases lie exactly
  // `fireCooldownFrames` decisions apart.
  EXPECT_EQ(FramesUntilRelease(brain, view, 60), brain.fireCooldownFrames - brain.releaseFrames - 1);
}

TEST(AutoplayBrainTest, HeadsForAnEnemyOutsideTheConeWithoutFiring) {
  struct Case {
    const char* name;
    Vector2 enemy;
  };
  // All of them are marked pushable, so the cone alone must keep the bot from firing.
  const Case cases[] = {
      {"behind", {0.0f, -3.0f}},
      {"beside", {3.0f, 0.0f}},
      {"ahead beyond reach", {0.0f, 9.0f}},
  };
  for (const Case& c : cases) {
    // A new brain for each case, so no hold or cooldown carries over.
    AutoplayBrain brain;
    std::vector<BotEnemy> enemies{{c.enemy, c.enemy, true}};
    BotView view = Playing({0, 0});
    view.enemies = enemies;
    bool fired = false;
    BotIntent intent;
    // As many decisions as the firing test allows for a release.
    for (int i = 0; i < 60; ++i) {
      intent = brain.Decide(view);
      fired = fired || intent.kind == BotIntent::Kind::RELEASE;
    }
    EXPECT_FALSE(fired) << c.name;
    EXPECT_EQ(intent.kind, BotIntent::Kind::HOLD) << c.name;
    EXPECT_EQ(intent.goal, BotIntent::Goal::ENEMY) << c.name;
    EXPECT_EQ(intent.target.x, c.enemy.x) << c.name;
    EXPECT_EQ(intent.target.y, c.enemy.y) << c.name;
  }
}

TEST(AutoplayBrainTest, FetchesAWaitingFollowerBeforeTheFinishAndStepsBackFromAnEdgeFirst) {
  AutoplayBrain brain;
  std::vector<Vector2> followers{{-4, 2}};
  BotView view = Playing({0, 0});
  view.followers = followers;
  view.finishOpen = true;
  view.finish = {0, 8};
  BotIntent intent = DecideFor(brain, view, 5);
  EXPECT_EQ(intent.goal, BotIntent::Goal::FOLLOWER);
  EXPECT_EQ(intent.target.x, -4.0f);

  // A direction other than zero reports an edge, and it outranks the follower still waiting.
  view.edgeAway = {1, 0};
  intent = DecideFor(brain, view, 5);
  EXPECT_EQ(intent.kind, BotIntent::Kind::HOLD);
  EXPECT_EQ(intent.goal, BotIntent::Goal::EDGE);
  EXPECT_EQ(intent.direction.x, 1.0f);

  view.edgeAway = {};
  // Half a unit from the follower at (-4, 2), which stays in the list: nearness alone makes the
  // brain pass it over.
  view.player = {-3.5f, 2};  // at the follower: it follows by itself
  EXPECT_EQ(DecideFor(brain, view, 5).goal, BotIntent::Goal::FINISH);
}

}  // namespace
