// The shipped scene's sound: menu music from the first frames, play music cross-faded in
// when the run starts, back to the menu music with the victory jingle, and kill ticks that
// climb the major scale with the combo.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/CoreController.h"
#include "game/level/LevelAudio.h"
#include "tests/game/app/ShippedGameSession.h"

namespace {

class LevelAudioTest : public ::testing::Test {
 protected:
  LevelAudioTest() : audio(game.run->scene.Root().GetComponentInChildren<LevelAudio>(true)) {}
  Toolkit::AudioManager& Manager() { return *audio->audioManager; }
  Node* Sound(const std::string& name) { return audio->node().Find("SFX_" + name); }

  ShippedGameSession game;
  LevelAudio* audio = nullptr;
};

TEST_F(LevelAudioTest, MusicFollowsTheLevelStateAndTheVictoryJinglePlays) {
  ASSERT_TRUE(audio && audio->menuMusic && audio->playMusic);
  EXPECT_EQ(Manager().CurrentMusicSource(), audio->menuMusic.Get());
  EXPECT_TRUE(audio->menuMusic->IsPlaying());
  EXPECT_EQ(audio->menuMusic->Volume(), 1.0f) << "the first music is there at once";

  game.app->Go();
  EXPECT_EQ(Manager().CurrentMusicSource(), audio->playMusic.Get());
  game.Step(30);  // half of the fade
  EXPECT_TRUE(Manager().IsCrossFading());
  EXPECT_GT(audio->playMusic->Volume(), 0.2f);
  EXPECT_LT(audio->playMusic->Volume(), 0.5f);
  EXPECT_TRUE(audio->menuMusic->IsPlaying());
  game.Step(90);
  EXPECT_FALSE(Manager().IsCrossFading());
  EXPECT_FALSE(audio->menuMusic->IsPlaying());

  game.app->coreGame->DebugWin();
  EXPECT_NE(Sound("Victory"), nullptr);
  EXPECT_EQ(Manager().CurrentMusicSource(), audio->menuMusic.Get());
}

TEST_F(LevelAudioTest, KillTicksClimbTheMajorScaleAndStopRisingAtTheCap) {
  struct Case {
    int64_t combo;
    float semitones;
  };
  // The combo has grown for the kill that plays: 2 is the first kill of a chain.
  for (Case c : {Case{2, 0}, Case{3, 2}, Case{5, 5}, Case{100, 17}}) {
    audio->PlayKillTick(c.combo);
    Node* tick = Sound("KillTick");
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->GetComponent<AudioSource>()->Pitch(), std::pow(1.06f, c.semitones), 1e-4f) << c.combo;
    tick->SetName("played");  // the next lookup finds the next tick
  }
}

}  // namespace
