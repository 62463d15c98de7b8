/*
 * Checks the service data the game ships and the messages that broken data produces. The first two
 * tests load the shipped JSON into an AssetDatabase and query it through the same classes the game
 * uses. The last one feeds small faulty texts to the loader and compares the whole error, so
 * wording and location are both fixed by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/services/RegisterServicesTypes.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/services/ab/PublisherSdkCohortProvider.h"
#include "game/services/rating/RatingConf.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ShippedAssets.h"

namespace {

using namespace Toolkit;

class ServicesAssetsTest : public SceneFixture {
 protected:
  // The asset types are registered before any load, because the texts name their class in "$type".
  ServicesAssetsTest() { RegisterServicesTypes(); }
  AssetDatabase db;
};

TEST_F(ServicesAssetsTest, ShippedFeaturesAreAllOnForPlayersWithoutACohort) {
  // An ASSERT rather than an EXPECT: the rest of the test uses the loaded asset, so it must stop
  // here if loading failed.
  ASSERT_TRUE(db.LoadTexts({{"services/ABFeaturesDef", ShippedText("services/ABFeaturesDef")}})) << db.Errors()[0];
  ScriptedPublisherSdk& sdk = platform.publisherSdk;
  Node* n = MakeNode("AB");
  auto* controller = n->AddComponent<ABFeaturesController>();
  controller->cohortProvider = n->AddComponent<PublisherSdkCohortProvider>();
  controller->def = db.Get<ABFeaturesDef>("services/ABFeaturesDef");
  // Covers no cohort, the control cohort and a name the data gives no special treatment; each must
  // leave every feature on.
  for (const char* cohort : {"", "Control", "SomeOtherCohort"}) {
    sdk.cohort = cohort;
    for (std::string_view id : ABFeatures::ALL) EXPECT_TRUE(controller->IsFeatureActive(id, false)) << cohort << " / " << id;
  }
  // The counterpart of the loop above: this cohort switches the tutorial feature off, which proves
  // that the cohort really reaches the controller.
  sdk.cohort = "NoTuto";
  EXPECT_FALSE(controller->IsFeatureActive(ABFeatures::FEAT_TUTO, false));
}

TEST_F(ServicesAssetsTest, ShippedRatingLinksCoverThePhonesAndThisPlatform) {
  ASSERT_TRUE(db.LoadTexts({{"services/RatingConf", ShippedText("services/RatingConf")}})) << db.Errors()[0];
  const RatingConf* conf = db.Get<RatingConf>("services/RatingConf");
  // The running platform is added so that a desktop build is covered too; on a phone it merely
  // repeats one of the first two.
  for (RuntimePlatform p : {RuntimePlatform::PLATFORM_ANDROID, RuntimePlatform::PLATFORM_IOS, CurrentRuntimePlatform()})
    EXPECT_NE(conf->Find(p), nullptr) << RuntimePlatformName(p);
}

// Each row has one fault, and its message gives the asset path with ".json", then the JSON path to
// the bad value. Indexes count from zero: in the first row entry 0 is valid and entry 1 holds a
// file link, so the path reads platformsConf[1].ratingUrl.
TEST_F(ServicesAssetsTest, BadDataNamesTheFileAndThePlace) {
  struct Case {
    const char* path;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"services/RatingConf", R"({"$type": "RatingConf", "platformsConf": [
          {"platform": "Android", "ratingUrl": "market://details?id=x"},
          {"platform": "Android", "ratingUrl": "file:///etc/passwd"}]})",
       "services/RatingConf.json: $.platformsConf[1].ratingUrl: expected a web or store link, but it is not a web or store link"},
      {"services/RatingConf", R"({"$type": "RatingConf", "platformsConf": [{"platform": "Amiga", "ratingUrl": ""}]})",
       "services/RatingConf.json: $.platformsConf[0].platform: expected one of \"Android\" \"iOS\" \"Windows\" "
       "\"macOS\" \"Linux\", got \"Amiga\""},
      {"services/ABFeaturesDef", R"({"$type": "ABFeaturesDef", "features": [{"id": "Tuto", "defaultOn": true}, {"id": ""}]})",
       "services/ABFeaturesDef.json: $.features[1].id: expected a feature id, got \"\""},
      {"services/ABFeaturesDef", R"({"$type": "ABFeaturesDef", "features": [{"id": "Tuto", "modifierCohort": [{"onModifier": "yes"}]}]})",
       "services/ABFeaturesDef.json: $.features[0].modifierCohort[0].onModifier: expected a boolean, got a string"},
      {"services/ABCohortsDef", R"({"$type": "ABCohortsDef", "cohortPercentageChance": -0.5, "cohorts": ["A"]})",
       "services/ABCohortsDef.json: $.cohortPercentageChance: expected a chance of at least 0, got -0.500000"},
  };
  for (const Case& c : cases) {
    // A new database for each row keeps one row's error out of the next. Comparing the full vector
    // also proves that a single fault gives a single message.
    AssetDatabase bad;
    EXPECT_FALSE(bad.LoadTexts({{c.path, c.text}}));
    EXPECT_EQ(bad.Errors(), std::vector<std::string>{c.error});
  }
}

}  // namespace
