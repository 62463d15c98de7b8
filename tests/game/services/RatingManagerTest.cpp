/*
 * Tests how the game picks a store link for the running platform and hands it to the system. Each
 * test fills a RatingConf, has a RatingManager in the scene use it, and reads the result from a
 * scripted URL opener and the captured log. The static TryOpenRating takes the same path, but
 * first has to find a manager in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedUrlOpener.h"
#include "game/services/rating/RatingManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

// Some platform the game is not running on.
RuntimePlatform OtherPlatform() {
  // Picks between two phone platforms, so the result differs from the current one wherever the
  // tests run.
  return CurrentRuntimePlatform() == RuntimePlatform::PLATFORM_ANDROID ? RuntimePlatform::PLATFORM_IOS
                                                                     : RuntimePlatform::PLATFORM_ANDROID;
}

class RatingManagerTest : public SceneFixture {
 protected:
  RatingManagerTest() : opener(platform.urlOpener) {}
  RatingManager* MakeManager() {
    auto* m = MakeNode("Rating")->AddComponent<RatingManager>();
    // The manager gets a pointer to the fixture's conf, so a test may fill conf before or after
    // making the manager, as long as it does so before opening.
    m->conf = &conf;
    return m;
  }
  ScriptedUrlOpener& opener;
  RatingConf conf;
};

TEST_F(RatingManagerTest, OpensTheFirstLinkOfTheRunningPlatform) {
  conf.platformsConf = {{OtherPlatform(), "https://other.example/rate"},
                        {CurrentRuntimePlatform(), "https://store.example/first"},
                        {CurrentRuntimePlatform(), "https://store.example/second"}};
  EXPECT_TRUE(MakeManager()->OpenRating());
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://store.example/first"});
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RatingManagerTest, NoLinkForThisPlatformOpensNothing) {
  conf.platformsConf = {{OtherPlatform(), "https://other.example/rate"}};
  RatingManager* m = MakeManager();
  EXPECT_FALSE(m->OpenRating());
  // A missing conf and a conf without a matching entry end the same way: false, nothing opened,
  // and the same error logged, hence the count of two.
  m->conf = nullptr;
  EXPECT_FALSE(m->OpenRating());
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_EQ(log.Count("[error] OpenRating called but no conf defined for current platform."), 2u);
}

TEST_F(RatingManagerTest, LinkRefusedBySystemIsNotReportedAsOpened) {
  conf.platformsConf = {{CurrentRuntimePlatform(), "https://store.example/rate"}};
  // With a valid link in place, the false result can only come from the opener's own answer.
  opener.result = false;
  EXPECT_FALSE(MakeManager()->OpenRating());
}

TEST_F(RatingManagerTest, TryOpenRatingGoesThroughTheSceneManager) {
  conf.platformsConf = {{CurrentRuntimePlatform(), "https://store.example/rate"}};
  // No manager exists yet, so this call only logs an error. The same call after MakeManager opens
  // the link.
  RatingManager::TryOpenRating();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[error] TryOpenRating but there is not RatingManager instance in the scene."});
  MakeManager();
  RatingManager::TryOpenRating();
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://store.example/rate"});
}

}  // namespace
