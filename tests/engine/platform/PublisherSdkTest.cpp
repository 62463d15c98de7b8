#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/DiskStorage.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "tests/support/SceneFixture.h"

namespace {

// Records when (frame) and where (thread) each completion arrived.
struct Arrivals {
  std::vector<std::pair<int64_t, bool>> results;
  bool onMainThread = true;
  std::thread::id main = std::this_thread::get_id();
  // The callback keeps a pointer to this object, which must outlive any video still pending.
  // onMainThread never turns true again once a completion has come on a wrong thread, so one check
  // at the end covers them all.
  auto Video() {
    return [this](bool watched) {
      onMainThread = onMainThread && std::this_thread::get_id() == main;
      results.emplace_back(Time::frameCount, watched);
    };
  }
};

// The fixture's scripted services, their completions delivered by its loop.
class ScriptedSdk : public SceneFixture {
 protected:
  ScriptedPublisherSdk& sdk = platform.publisherSdk;
  Arrivals got;
};

class DesktopSdk : public SceneFixture {
 protected:
  void Settings(const std::string& json) { std::ofstream(dataDir.File("publisher_sdk.json")) << json; }
  // The caller owns the SDK while ticking only points to it, so Frames must not run once the
  // returned object is gone.
  std::unique_ptr<DesktopPublisherSdk> Make(bool autoFinish = false) {
    auto sdk = std::make_unique<DesktopPublisherSdk>(storage, store, autoFinish);
    ticking = sdk.get();
    return sdk;
  }
  // The desktop SDK under test is not installed in Platform; tick it by hand.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The frame comes first, so the tick that follows uses the time step of that frame.
      Step();
      if (ticking) ticking->Tick(Time::unscaledDeltaTime);
    }
  }
  // Declared before store, which is built on it.
  DiskStorage storage{dataDir.Path()};
  KeyValueStore store{storage};
  DesktopPublisherSdk* ticking = nullptr;
  Arrivals got;
};

}  // namespace

TEST_F(ScriptedSdk, CompletionsArriveOnTheMainThreadInTheNextFrame) {
  Step();
  // Taken before the request so that the frame of arrival can be checked exactly: asked in frame
  // n, answered in n + 1.
  const int64_t asked = Time::frameCount;
  sdk.ShowRewardedVideo(got.Video(), "Respawn");
  EXPECT_TRUE(got.results.empty()) << "never inside the call";
  Step();
  ASSERT_EQ(got.results.size(), 1u);
  EXPECT_EQ(got.results[0], std::make_pair(asked + 1, true));
  EXPECT_TRUE(got.onMainThread);

  // A request that cannot be met is still answered, with false, so that a game waiting for the
  // callback does not hang.
  sdk.rewardedAvailable = false;
  sdk.ShowRewardedVideo(got.Video(), "");
  bool interstitialDone = false;
  sdk.ShowInterstitial([&] { interstitialDone = true; });
  Step();
  EXPECT_EQ(got.results.back().second, false);
  EXPECT_TRUE(interstitialDone);
  EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"ShowRewardedVideo Respawn", "ShowRewardedVideo", "ShowInterstitial"}));
}

TEST_F(ScriptedSdk, HeldVideosWaitForTheTestAndOtherThreadsPostSafely) {
  sdk.holdVideos = true;
  sdk.ShowRewardedVideo(got.Video(), "DoubleIdle");
  Step(3);
  EXPECT_TRUE(got.results.empty());
  // The test supplies the result here, but the completion still waits for the next frame.
  sdk.FinishHeldVideo(false);
  Step();
  ASSERT_EQ(got.results.size(), 1u);
  EXPECT_FALSE(got.results[0].second);

  // A real SDK may answer from its own thread; the answer still lands on ours.
  MainThreadQueue queue;
  std::thread::id ranOn;
  // Joined before the queue is drained, so the task is sure to be posted by then. Only the thread
  // that runs it is in question, not the timing.
  std::thread([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); }).join();
  queue.Drain(Time::frameCount + 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ScriptedSdk, AskingBeforeInstallingGivesQuietStandIns) {
  // With nothing installed, asking for a service gives a scripted one rather than null, and it
  // writes nothing to the log.
  Platform::Shutdown();
  PublisherSdk& fallback = Platform::GetPublisherSdk();
  EXPECT_NE(dynamic_cast<ScriptedPublisherSdk*>(&fallback), nullptr);
  EXPECT_EQ(fallback.GetPlayerCohort(), "");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopSdk, ReadsItsSettingsFileAndLogsEveryCall) {
  Settings(R"({"rewardedVideoAvailable": false, "cohort": "B", "consentRulesApply": true})");
  auto sdk = Make();
  EXPECT_EQ(sdk->GetPlayerCohort(), "B");
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
  sdk->ShowRewardedVideo(got.Video(), "Respawn");
  bool apply = false;
  // This answer is collected after a frame has passed, like that of a video.
  sdk->DoConsentRulesApply([&](bool a) { apply = a; });
  sdk->ShowBanner();
  sdk->NotifyGameFinished(true, 120, "3");
  Frames(1);
  EXPECT_EQ(got.results.back().second, false);
  EXPECT_TRUE(apply);
  EXPECT_TRUE(sdk->BannerShown());
  for (const char* line : {"[info] Publisher SDK: desktop stand-in, session 1, settings from publisher_sdk.json",
                           "[info] Publisher SDK: ShowRewardedVideo Respawn",
                           "[info] Publisher SDK: no rewarded video available",
                           "[info] Publisher SDK: DoConsentRulesApply -> true", "[info] Publisher SDK: ShowBanner",
                           "[info] Publisher SDK: NotifyGameFinished true 120 3"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_EQ(store.GetInt("publisher.sessions"), 1);
  // This second SDK is destroyed at the end of the statement; building it is enough to raise the
  // session count, which lives in the store and not in the SDK.
  Make();
  EXPECT_EQ(store.GetInt("publisher.sessions"), 2) << "each start is a new session";
}

TEST_F(DesktopSdk, BrokenSettingsAreReportedAndDefaultsUsed) {
  Settings("{\"cohort\": ");
  auto sdk = Make();
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_TRUE(log.Lines()[0].starts_with("[error] Publisher SDK: " + dataDir.File("publisher_sdk.json")))
      << log.Lines()[0];
  // The JSON is sound and one value has the wrong type, so this is a warning about that key, not
  // an error about the file.
  Settings(R"({"videoSeconds": "long"})");
  sdk->ReloadSettings();
  EXPECT_TRUE(log.Contains("[warning] Publisher SDK: " + dataDir.File("publisher_sdk.json") +
                           ": \"videoSeconds\" should be a number, got a string; using the default"));
  // A valid double, but above the largest float, which is about 3.4e38. It has to be caught before
  // the value is narrowed.
  Settings(R"({"videoSeconds": 1e39})");
  sdk->ReloadSettings();
  EXPECT_TRUE(log.Contains("[warning] Publisher SDK: " + dataDir.File("publisher_sdk.json") +
                           ": \"videoSeconds\" is beyond the range of a float, got 1e+39; using the default"));
  // Texts that once aborted every start: reported, defaults used.
  const std::string deep = R"({"a":)" + std::string(60000, '[') + std::string(60000, ']') + R"(,"b":1})";
  for (const std::string& text : std::vector<std::string>{R"({"unknown": 1e400})", deep}) {
    // The log keeps growing from one text to the next, so the first line after this mark is the
    // one the reload wrote.
    const std::size_t before = log.Lines().size();
    Settings(text);
    sdk->ReloadSettings();
    ASSERT_GT(log.Lines().size(), before);
    EXPECT_TRUE(log.Lines()[before].starts_with("[error] Publisher SDK: " + dataDir.File("publisher_sdk.json")))
        << log.Lines()[before];
  }
}

TEST_F(DesktopSdk, PlaceholderVideoCountsDownAndThePlayerFinishesOrSkipsIt) {
  Settings(R"({"videoSeconds": 2})");
  auto sdk = Make();
  sdk->ShowRewardedVideo(got.Video(), "NewMissions");
  EXPECT_TRUE(sdk->IsVideoShowing());
  EXPECT_TRUE(sdk->IsVideoRewarded());
  EXPECT_EQ(sdk->VideoTag(), "NewMissions");
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable()) << "one video at a time";
  // At 60 frames a second this is one of the two seconds, so about 1.0 is left.
  Frames(60);
  EXPECT_NEAR(sdk->VideoSecondsLeft(), 1.0f, 0.02f);
  sdk->FinishVideo();  // no finish button yet
  EXPECT_TRUE(sdk->IsVideoShowing());
  // Makes 121 frames in all, one more than the 120 of two seconds, so that rounding in the summed
  // steps cannot leave a sliver of time.
  Frames(61);
  EXPECT_TRUE(sdk->CanFinishVideo());
  EXPECT_TRUE(got.results.empty()) << "without autoFinish it waits for the player";
  sdk->FinishVideo();
  EXPECT_FALSE(sdk->IsVideoShowing());
  EXPECT_TRUE(got.results.empty());
  Frames(1);
  ASSERT_EQ(got.results.size(), 1u);
  EXPECT_TRUE(got.results[0].second);

  sdk->ShowRewardedVideo(got.Video(), "");
  Frames(1);
  // Skipping works while the countdown is still running, and the game is told false.
  sdk->SkipVideo();
  Frames(1);
  EXPECT_FALSE(got.results.back().second);
}

TEST_F(DesktopSdk, HeadlessVideosFinishByThemselvesWithTheConfiguredResult) {
  Settings(R"({"videoSeconds": 0.5, "rewardedVideoCompletes": false})");
  // With autoFinish on, the video closes itself when its time is up, as no player is there to
  // press anything. The result then comes from rewardedVideoCompletes, here false.
  auto sdk = Make(true);
  sdk->ShowRewardedVideo(got.Video(), "Respawn");
  bool closed = false;
  // Half a second is 30 frames; the other ten leave room for the closing and for the completion
  // that follows in a later frame.
  Frames(40);
  ASSERT_EQ(got.results.size(), 1u);
  EXPECT_FALSE(got.results[0].second);
  sdk->ShowInterstitial([&] { closed = true; });
  Frames(40);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(log.Contains("[info] Publisher SDK: rewarded video Respawn not completed"));
  EXPECT_TRUE(log.Contains("[info] Publisher SDK: interstitial closed"));
}
