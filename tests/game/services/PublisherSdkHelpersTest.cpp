/*
 * Tests the static helpers that game code calls for rewarded videos, interstitials and banners,
 * against a scripted SDK that logs its calls. Callbacks and the "unavailable" notice both append
 * to one events list, so a test can check their relative order as well as their number. Answers
 * from the SDK arrive only after NextFrame, while refusals made by the helpers arrive inside the
 * call. The helpers keep their state in statics, which the fixture resets before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "tests/support/TempDir.h"

namespace {

class PublisherSdkHelpersTest : public ::testing::Test {
 protected:
  // The scripted SDK has to exist before the body runs, because the sdk reference is bound here.
  // The body then puts the shared statics into a known state, whatever an earlier test left in
  // them.
  PublisherSdkHelpersTest() : sdk(Install(dataDir.Path())) {
    Time::Reset();
    Application::isDevelopmentRun = false;
    PublisherSdkHelpers::editorRvReady = true;
    PublisherSdkHelpers::onTryToShowUnavailableRV.Clear();
    PublisherSdkHelpers::onTryToShowUnavailableRV.Subscribe([this] { events.push_back("notice"); });
  }
  ~PublisherSdkHelpersTest() override {
    // The subscribed lambda captures this fixture, so it must be gone before the fixture is;
    // otherwise a later notice would call into a destroyed object.
    PublisherSdkHelpers::onTryToShowUnavailableRV.Clear();
    Application::isDevelopmentRun = false;
    PublisherSdkHelpers::editorRvReady = true;
    Platform::Shutdown();
    Time::Reset();
  }
  static ScriptedPublisherSdk& Install(const std::string& path) {
    Application::persistentDataPath = path;
    return Platform::InstallScripted().publisherSdk;
  }
  // The SDK answers in a later frame.
  void NextFrame() {
    ++Time::frameCount;
    Platform::Tick(1.0f / 60.0f);
  }
  PublisherSdkHelpers::RvCallback Recorder() {
    return [this](bool watched) { events.push_back(watched ? "watched" : "refused"); };
  }

  // Must stay declared above sdk: members are built in declaration order, and Install needs this
  // directory's path.
  TempDir dataDir;
  ScriptedPublisherSdk& sdk;
  std::vector<std::string> events;
};

TEST_F(PublisherSdkHelpersTest, UnavailableVideoRefusesTheCallerBeforeTheNotice) {
  sdk.rewardedAvailable = false;
  PublisherSdkHelpers::ShowRewardedVideo(Recorder(), "Respawn");
  EXPECT_EQ(events, (std::vector<std::string>{"refused", "notice"}));
  // The refusal comes from the helper itself, so the SDK never receives the show request.
  EXPECT_EQ(sdk.CallCount("ShowRewardedVideo Respawn"), 0);
  NextFrame();
  EXPECT_EQ(events.size(), 2u);  // nothing comes later either
}

TEST_F(PublisherSdkHelpersTest, AvailableVideoIsShownByTheSdkWithItsTagAndAnswersInALaterFrame) {
  for (bool completes : {true, false}) {
    events.clear();
    sdk.rewardedCompletes = completes;
    PublisherSdkHelpers::ShowRewardedVideo(Recorder(), "DoubleIdle");
    EXPECT_TRUE(events.empty());
    NextFrame();
    EXPECT_EQ(events, std::vector<std::string>{completes ? "watched" : "refused"});
  }
  // Without a tag the call is logged by its bare name, with no trailing space, as the third entry
  // below shows.
  PublisherSdkHelpers::ShowRewardedVideo(Recorder());
  EXPECT_EQ(sdk.Calls(),
            (std::vector<std::string>{"ShowRewardedVideo DoubleIdle", "ShowRewardedVideo DoubleIdle", "ShowRewardedVideo"}));
}

// The flag starts true and the answer changes with each call: watched, then refused with a notice,
// then the same pair again. That gives six events for four calls, and an even number of calls
// leaves editorRvReady true. The SDK is set to unavailable to prove that it has no say here.
TEST_F(PublisherSdkHelpersTest, DevelopmentRunAlternatesWithoutAskingTheSdk) {
  Application::isDevelopmentRun = true;
  sdk.rewardedAvailable = false;
  EXPECT_TRUE(PublisherSdkHelpers::IsRewardedVideoAvailable());
  EXPECT_FALSE(PublisherSdkHelpers::IsRewardedVideoAvailable(true));  // the free-offer check asks the SDK
  for (int i = 0; i < 4; ++i) PublisherSdkHelpers::ShowRewardedVideo(Recorder(), "Respawn");
  EXPECT_EQ(events, (std::vector<std::string>{"watched", "refused", "notice", "watched", "refused", "notice"}));
  EXPECT_TRUE(sdk.Calls().empty());
  EXPECT_TRUE(PublisherSdkHelpers::editorRvReady);
}

TEST_F(PublisherSdkHelpersTest, NoticeGoesOnlyToCurrentSubscribers) {
  sdk.rewardedAvailable = false;
  auto& notice = PublisherSdkHelpers::onTryToShowUnavailableRV;
  notice.Clear();
  PublisherSdkHelpers::ShowRewardedVideo(Recorder());  // nobody listens: the caller alone hears
  // Declared before the lambda, which captures it by reference and reads it only when the notice
  // fires, after Subscribe has returned the real id.
  Toolkit::CallbackList::Id once = 0;
  once = notice.Subscribe([&] {
    events.push_back("once");
    notice.Unsubscribe(once);  // leaving from inside the notice is safe
  });
  notice.Subscribe([&] { events.push_back("always"); });
  // A null callback is accepted, so these two calls add only notice events: "once" and "always"
  // from the first, "always" alone from the second.
  PublisherSdkHelpers::ShowRewardedVideo(nullptr);
  PublisherSdkHelpers::ShowRewardedVideo(nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"refused", "once", "always", "always"}));
}

TEST_F(PublisherSdkHelpersTest, SubscribersFromManyThreadsAreAllKept) {
  auto& notice = PublisherSdkHelpers::onTryToShowUnavailableRV;
  notice.Clear();
  std::vector<std::thread> threads;
  // Each thread adds 200 subscribers and removes those at even positions 0 to 198, so 100 stay per
  // thread and 4 * 100 = 400 in total. A lost update or a duplicated id would change that count.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&notice] {
      std::vector<Toolkit::CallbackList::Id> ids;
      for (int i = 0; i < 200; ++i) ids.push_back(notice.Subscribe([] {}));
      for (int i = 0; i < 100; ++i) notice.Unsubscribe(ids[static_cast<std::size_t>(i * 2)]);
    });
  }
  // All threads must finish before Count is read, and before the vector of threads is destroyed,
  // since destroying a joinable std::thread ends the program.
  for (auto& th : threads) th.join();
  EXPECT_EQ(notice.Count(), 400u);
}

TEST_F(PublisherSdkHelpersTest, InterstitialAlwaysCallsBackAndBannerPassesThrough) {
  int done = 0;
  PublisherSdkHelpers::ShowInterstitial([&] { ++done; });
  EXPECT_EQ(done, 0);
  NextFrame();
  EXPECT_EQ(done, 1);
  PublisherSdkHelpers::ShowBanner();
  EXPECT_TRUE(sdk.BannerShown());
  PublisherSdkHelpers::HideBanner();
  EXPECT_FALSE(sdk.BannerShown());
  PublisherSdkHelpers::NotifyRewardedVideoButtonShown("NewMissions");
  EXPECT_EQ(sdk.CallCount("NotifyRewardedVideoButtonShown NewMissions"), 1);
}

}  // namespace
