/*
 * Checks how a feature switch is resolved for the player's cohort, and how a cached answer
 * outlives a cohort change. A feature has a default and an ordered list of cohort overrides. The
 * tests write the cohort into the scripted SDK, from where the provider hands it to the
 * controller, and then ask the controller with or without its cache.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/services/ab/PublisherSdkCohortProvider.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

// The controller points at the fixture's own def, so a test can replace def.features without
// wiring it again. The sdk reference is bound to the platform of the base class, which is built
// first.
class ABFeaturesTest : public SceneFixture {
 protected:
  ABFeaturesTest() : sdk(platform.publisherSdk) {
    Node* n = MakeNode("AB");
    provider = n->AddComponent<PublisherSdkCohortProvider>();
    controller = n->AddComponent<ABFeaturesController>();
    controller->cohortProvider = provider;
    controller->def = &def;
  }
  ScriptedPublisherSdk& sdk;
  ABFeaturesDef def;
  PublisherSdkCohortProvider* provider = nullptr;
  ABFeaturesController* controller = nullptr;
};

TEST_F(ABFeaturesTest, DefaultSwitchedByTheLastMatchingCohort) {
  // Listing B twice shows that order decides: XPromo goes false then true and ends on, UI_Rework
  // goes true then false and ends off.
  def.features = {
      {"Tuto", true, {{"B", false}}},
      {"XPromo", true, {{"B", false}, {"B", true}}},
      {"UI_Rework", false, {{"B", true}, {"B", false}}},
      {"Checkpoint_FS", false, {{"A", true}, {"B", true}}},
  };
  struct Case {
    const char* cohort;
    const char* id;
    bool active;
  };
  // Matching is case-sensitive for both strings: cohort "b" leaves Tuto at its default, and the id
  // "tuto" is unknown and therefore off.
  const Case cases[] = {
      {"", "Tuto", true},           {"A", "Tuto", true},         {"B", "Tuto", false},
      {"b", "Tuto", true},          {"B", "XPromo", true},       {"B", "UI_Rework", false},
      {"A", "UI_Rework", false},    {"A", "Checkpoint_FS", true}, {"B", "Checkpoint_FS", true},
      {"", "Checkpoint_FS", false}, {"B", "Missions_Notif", false}, {"", "tuto", false},
  };
  for (const Case& c : cases) {
    sdk.cohort = c.cohort;
    // The cache is bypassed because the same id is asked again under other cohorts.
    EXPECT_EQ(controller->IsFeatureActive(c.id, false), c.active) << c.cohort << " / " << c.id;
  }
}

TEST_F(ABFeaturesTest, CacheKeepsTheFirstAnswerForTheRun) {
  def.features = {{"Tuto", true, {{"B", false}}}};
  EXPECT_TRUE(controller->IsFeatureActive("Tuto", true));
  EXPECT_FALSE(controller->IsFeatureActive("Absent", true));
  sdk.cohort = "B";
  EXPECT_TRUE(controller->IsFeatureActive("Tuto", true));
  // Without the cache the B override applies at once, while the cached call just above still gives
  // the earlier true.
  EXPECT_FALSE(controller->IsFeatureActive("Tuto", false));
  // An unknown feature is cached as a real false, which differs from an empty optional.
  EXPECT_EQ(controller->GetCachedValue("Absent"), std::optional<bool>(false));
  controller->ClearCache();
  EXPECT_FALSE(controller->IsFeatureActive("Tuto", true));
}

TEST_F(ABFeaturesTest, WithoutProviderThePlayerHasNoCohortAndWithoutDefinitionAllIsOff) {
  def.features = {{"Tuto", true, {{"", false}}}, {"XPromo", true, {{"B", false}}}};
  sdk.cohort = "B";
  controller->cohortProvider = nullptr;
  EXPECT_FALSE(controller->IsFeatureActive("Tuto", false));
  // The SDK still says B, but without the provider that cohort does not reach the controller, so
  // XPromo keeps its default.
  EXPECT_TRUE(controller->IsFeatureActive("XPromo", false));
  controller->def = nullptr;
  EXPECT_FALSE(controller->IsFeatureActive("XPromo", false));
  EXPECT_FALSE(controller->IsFeatureActive("Tuto", false));
  // Two queries ran without a definition, yet the error is logged once.
  EXPECT_EQ(log.Count("[error] ABFeaturesController has no features definition: every feature is off"), 1u);
}

TEST_F(ABFeaturesTest, ControllerIsTheSceneUniqueInstance) {
  EXPECT_EQ(ABFeaturesController::Instance(), controller);
  EXPECT_TRUE(provider->GetAvailableCohorts().empty());
}

}  // namespace
