// A short headless run with the desktop stand-ins, as `gale --headless` wires them: the
// analytics journal is written and the log shows the services at work.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Json.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "tests/support/SceneFixture.h"

namespace {

// What a game screen would do: ask for a video on its first frame, report progress.
class FakeScreen final : public Behaviour {
 public:
  void Start() override {
    Platform::GetAnalytics().SetBuild("0.1");
    Platform::GetAnalytics().ProgressionEvent(ProgressionStatus::START, "level_0");
    Platform::GetPublisherSdk().NotifyGameStarted("0");
    Platform::GetPublisherSdk().ShowRewardedVideo([this](bool watched) { rewarded = watched ? 1 : 0; }, "Respawn");
    Platform::GetHaptics().Vibrate(25, 64);
  }
  int rewarded = -1;
};

using HeadlessRun = SceneFixture;

}  // namespace

TEST_F(HeadlessRun, StandInsWriteTheJournalAndLogTheirWork) {
  std::string error;
  ASSERT_TRUE(DataFolder::Use(dataDir.Path(), error)) << error;
  Platform::InstallDesktop({.headless = true});
  AudioSystem audio(AudioDeviceKind::NULL_DEVICE);
  loop->AddSystem(audio);
  MakeNode("Camera")->AddComponent<AudioListener>();
  auto* screen = MakeNode("Screen")->AddComponent<FakeScreen>();

  Step(4 * 60);  // the placeholder video lasts 3 s
  EXPECT_EQ(screen->rewarded, 1);
  Platform::GetAnalytics().ProgressionEvent(ProgressionStatus::COMPLETE, "level_0", 10);

  std::ifstream in(dataDir.File("analytics.jsonl"));
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(line, error)) << line;
  }
  EXPECT_EQ(lines, 4);  // session, build, start, complete
  for (const char* line : {"[info] Audio: null device at 48000 Hz",
                           "[info] Publisher SDK: desktop stand-in, session 1, settings from defaults",
                           "[info] Publisher SDK: NotifyGameStarted 0", "[info] Publisher SDK: ShowRewardedVideo Respawn",
                           "[info] Publisher SDK: rewarded video Respawn watched to the end",
                           "[info] Analytics: progression start level_0", "[info] Haptics: vibrate 25 ms, amplitude 64"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_EQ(Platform::GetKeyValueStore().GetInt("publisher.sessions"), 1);
}
