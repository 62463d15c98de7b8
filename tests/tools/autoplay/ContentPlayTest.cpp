// The shipped content played by the bot on the shipped scene, one finger's touches only: each
// of the first thirty levels, and each section template alone, is won within three minutes
// of game time without dying, in one of a few tries as a player would take.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"
#include "game/actors/FinalTarget.h"
#include "game/actors/Follower.h"
#include "game/actors/Player.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "tests/game/app/ShippedGameSession.h"
#include "tests/support/ShippedAssets.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

constexpr int MAX_FRAMES = 3 * 60 * ShippedGameSession::FRAMES_PER_SECOND;
constexpr uint64_t SEED = 1;
// Tries at a level before it counts as not beatable.
constexpr int ATTEMPTS = 3;
// A section alone is played under the hardest level of the thirty: every enemy kind, the
// fullest waves, the fastest enemies.
constexpr int64_t SECTION_LEVEL = 27;
const char* const SECTIONS[] = {"Arena",   "Bridge",  "Colosseum", "Courtyard", "Crossing", "Field",
                                "Fortress", "Gauntlet", "Meadow",   "Narrows",   "Pier",     "Plaza",
                                "Ring",    "Summit",  "Terrace",   "Trapyard",  "Windmill"};

// Every draw of the run (sections, enemies, spawn order) replays from the same seed; set
// before the session builds the scene, cleared after it is gone.
struct FixedSeed {
  FixedSeed() {
    Application::fixedSeed = SEED;
    Random::ResetSeedCounter();
  }
  ~FixedSeed() { Application::fixedSeed.reset(); }
};

// Where a run that was not won stood: its section, the player, its followers and every enemy
// still alive, enough to tell a stuck enemy from a stuck bot.
std::string Describe(const CoreController& core) {
  std::ostringstream out;
  auto at = [&](const Character& c) {
    const Vector3 p = c.transform().Position();
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")" << (c.Fallen ? " fallen" : "") << (c.Dead ? " dead" : "")
        << (c.CanMove ? "" : " frozen") << (c.OnTarget ? " on target" : "");
  };
  const Section* section = core.CurrentSection();
  out << "section " << core.CurrentSectionIndex << " " << (section ? section->node().Name() : "none") << ", wave "
      << core.CurrentSectionWaveIdx << (core.IsSectionCleaned ? ", cleaned" : "");
  const SectionTransition* end = section ? section->endTransition.Get() : nullptr;
  if (const Node* target = end ? end->target.Get() : nullptr) {
    const Vector3 p = target->transform.Position();
    out << ", finish at (" << p.x << ", " << p.z << ")" << (target->ActiveInHierarchy() ? "" : " closed");
  }
  const Player* player = core.CurrentPlayer.Get();
  if (const Character* hero = player ? player->charac.Get() : nullptr) {
    out << "\n  player ";
    at(*hero);
  }
  if (player) {
    for (const Ref<Follower>& ref : player->Followers()) {
      if (const Character* c = ref ? ref->Charac.Get() : nullptr) {
        out << "\n  follower ";
        at(*c);
      }
    }
  }
  for (const Ref<AI>& ref : core.CurrentAIs) {
    const AI* ai = ref.Get();
    if (const Character* c = ai ? ai->Charac() : nullptr) {
      out << "\n  enemy " << ai->node().Name() << (ai->Activated() ? " " : " asleep ");
      at(*c);
    }
  }
  return out.str();
}

class ContentPlayTest : public ::testing::TestWithParam<int64_t> {
 protected:
  // Builds level `levelIdx` (made of `forced` alone when given) behind the start overlay and
  // lets the bot play it from the tap, as a player would, retrying after a loss: every build
  // draws its sections and enemies anew. Answers why each try was not won, or nothing once
  // one is.
  std::string Play(int64_t levelIdx, const Ref<Section>& forced = {}) {
    CoreController& core = *game.app->coreGame;
    std::ostringstream why;
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
      // Back to the start screen for the bot's tap, as the menus go after a loss; that builds
      // the saved level, which the try then replaces.
      if (attempt > 1) game.app->Quit();
      if (forced) core.debugForcedLevel = {forced};
      core.Warmup(levelIdx);
      if (attempt == 1) AutoplayBot::AddTo(game.run->scene, game.run->input);
      int frames = 0;
      bool lost = false;
      for (; frames < MAX_FRAMES && !lost; ++frames) {
        game.Step(1);
        const GameStateType* state = core.GameStateMachine.CurrentState;
        if (state == &core.GS_WON) return {};
        lost = state == &core.GS_GAME_OVER;
      }
      why << "\ntry " << attempt << ": " << (lost ? "the bot died" : "not won in time") << " after "
          << static_cast<float>(frames) / ShippedGameSession::FRAMES_PER_SECOND << " s, " << core.AiKilledLevel
          << " of " << core.AiToKillLevel << " enemies killed, " << Describe(core);
    }
    return why.str();
  }

  FixedSeed seed;
  ShippedGameSession game;
};

TEST_P(ContentPlayTest, TheBotWinsTheLevelWithinThreeMinutes) {
  ASSERT_TRUE(game.app && game.app->coreGame);
  const std::string lost = Play(GetParam());
  EXPECT_EQ(lost, "") << "level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(FirstThirtyLevels, ContentPlayTest, ::testing::Range<int64_t>(0, 30));

class SectionPlayTest : public ContentPlayTest {};

TEST_P(SectionPlayTest, TheBotWinsTheSectionAloneWithinThreeMinutes) {
  ASSERT_TRUE(game.app && game.app->coreGame);
  const std::string name = SECTIONS[GetParam()];
  const Template* asset = game.db.Get<Template>("sections/" + name);
  Section* section = asset && asset->Root() ? asset->Root()->GetComponent<Section>() : nullptr;
  ASSERT_TRUE(section) << name;
  const std::string lost = Play(SECTION_LEVEL, section);
  EXPECT_EQ(lost, "") << "section " << name;
}

INSTANTIATE_TEST_SUITE_P(EverySectionTemplate, SectionPlayTest,
                         ::testing::Range<int64_t>(0, static_cast<int64_t>(std::size(SECTIONS))));

TEST(SectionPlayListTest, NamesEveryShippedSectionTemplate) {
  EXPECT_EQ(ShippedTexts("sections").size(), std::size(SECTIONS)) << "a new section template needs its case";
}

}  // namespace
