/*
 * Checks how an ad request goes from a caller to a video screen and how its result comes back. In
 * most tests the request is answered by the controller's provider or by the fake video screen
 * itself, through a callback taking an AdResult. The last test swaps in the desktop publisher SDK,
 * whose video a bridge component shows on the same screen, and whose callback gets a plain watched
 * flag. Time passes only through stepped frames, so the tests control when the finish button
 * appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Platform.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/DesktopVideoAdScreen.h"
#include "game/services/ads/FakeAdsProvider.h"
#include "game/services/ads/MonetV3AdsProvider.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

// Builds a two-second fake video with its finish button and gauge as children. The screen is
// switched off last, so a test can see that showing an ad is what activates it.
class AdsControllerTest : public SceneFixture {
 protected:
  AdsControllerTest() {
    controller = MakeNode("Ads")->AddComponent<AdsController>();
    Node* screen = MakeNode("FakeRewarded");
    finishButton = MakeNode("Finish", screen);
    video = screen->AddComponent<UIFakeVideoAd>();
    video->duration = 2.0f;
    video->finishButton = finishButton;
    gauge = MakeNode("Gauge", screen)->AddComponent<Image>();
    video->gaugeImage = gauge;
    screen->SetActive(false);
  }
  // Appends each result instead of keeping the last one, so a callback called twice would be
  // noticed.
  AdCallback Recorder() {
    return [this](AdResult r) { results.push_back(r); };
  }
  AdsController* controller = nullptr;
  UIFakeVideoAd* video = nullptr;
  Node* finishButton = nullptr;
  Image* gauge = nullptr;
  std::vector<AdResult> results;
};

TEST_F(AdsControllerTest, RequestsWithoutAReadyProviderFailAtOnce) {
  controller->ShowRewardedAd(Recorder());
  controller->ShowVideoAd(Recorder());
  controller->ShowBanner();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] ShowRewardedAd", "[error] No video provider defined",
                                                   "[info] ShowVideoAd", "[error] No video provider defined",
                                                   "[info] ShowBanner", "[error] No video provider defined"}));
  EXPECT_FALSE(controller->RewardedVideoReady());

  // A provider that exists but is not ready leads to the same failure, logged as information
  // rather than as an error.
  controller->provider = MakeNode("Monet")->AddComponent<MonetV3AdsProvider>();
  log.Clear();
  controller->ShowRewardedAd(Recorder());
  controller->ShowVideoAd(Recorder());
  controller->ShowBanner();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] ShowRewardedAd", "[info] Rewarded ad provider not ready",
                                                   "[info] ShowVideoAd", "[info] Interstitial ad provider not ready",
                                                   "[info] ShowBanner", "[info] Banner ad provider not ready"}));
  // Two rounds of a rewarded and a video request give four failures; the banner requests take no
  // callback.
  EXPECT_EQ(results, std::vector<AdResult>(4, AdResult::Failed));
}

TEST_F(AdsControllerTest, FakeVideoOffersFinishOnlyAfterItsDuration) {
  auto* fake = MakeNode("Fake")->AddComponent<FakeAdsProvider>();
  fake->fakeRewardedVideoAdObj = video;
  controller->provider = fake;
  EXPECT_TRUE(controller->RewardedVideoReady());
  EXPECT_FALSE(fake->InterstitialReady());

  controller->ShowRewardedAd(Recorder());
  EXPECT_TRUE(video->node().ActiveSelf());
  video->Skip();  // canSkip is false
  // 19 steps of 0.1 s make 1.9 of 2 s, so the gauge stands at 0.95 and the button is still hidden.
  Step(19, 0.1f);
  EXPECT_FALSE(finishButton->ActiveSelf());
  EXPECT_NEAR(gauge->fillAmount, 0.95f, 1e-4f);
  // A slightly longer step brings the total to 2.025 s, so rounding in the sum cannot leave it
  // just short of the duration.
  Step(1, 0.125f);
  EXPECT_TRUE(finishButton->ActiveSelf());
  EXPECT_TRUE(results.empty());
  video->Finish();
  // The second call must add no result: an ad reports its end once.
  video->Finish();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(video->node().ActiveSelf());
}

TEST_F(AdsControllerTest, SkippableFakeVideoReportsSkipped) {
  video->canSkip = true;
  // Shown directly on the screen, without controller or provider.
  video->Show(Recorder());
  Step();
  video->Skip();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
  EXPECT_FALSE(video->node().ActiveSelf());
}

TEST_F(AdsControllerTest, TheDesktopSdksVideoShowsOnTheScreenAndItsButtonsEndIt) {
  // Platform takes ownership of the new SDK. The reference below has to be fetched after this
  // call, and the static_cast holds because this very type was just installed.
  Platform::Set(std::make_unique<DesktopPublisherSdk>(Platform::GetStorage(), Platform::GetKeyValueStore(), false));
  auto& sdk = static_cast<DesktopPublisherSdk&>(Platform::GetPublisherSdk());
  MakeNode("Bridge")->AddComponent<DesktopVideoAdScreen>()->screen = video;
  std::vector<bool> watched;
  sdk.ShowRewardedVideo([&](bool w) { watched.push_back(w); }, "Respawn");
  Step();
  EXPECT_TRUE(video->node().ActiveSelf());
  // The fixture's 2 seconds have been replaced by the SDK's time; the tolerance leaves room for
  // the frame already stepped.
  EXPECT_NEAR(video->duration, 3.0f, 0.05f) << "the time the SDK has left";
  video->Finish();  // the button is not there yet: refused
  // 3.1 s in all, just past the SDK's video length.
  Step(31, 0.1f);
  EXPECT_TRUE(finishButton->ActiveSelf());
  video->Finish();
  Step();
  EXPECT_EQ(watched, std::vector<bool>{true});
  EXPECT_FALSE(video->node().ActiveSelf());

  sdk.ShowRewardedVideo([&](bool w) { watched.push_back(w); }, "Respawn");
  Step();
  // Accepted here although the test does not set canSkip, unlike the fake provider's video, which
  // refused it.
  video->Skip();  // the close button: a rewarded video closed early is not watched
  Step();
  EXPECT_EQ(watched, (std::vector<bool>{true, false}));
  EXPECT_FALSE(sdk.IsVideoShowing());
}

}  // namespace
