/*
 * Fills the type registry with the ads, A/B and rating types in one pass, each under a string
 * equal to its class name. Component entries also name a base type, while the definition assets
 * are registered without one. Within each group an interface is registered before the providers
 * that name it as their base, so keep that order when adding a provider.
 */
#include "game/services/RegisterServicesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/services/ab/ABCohortsDef.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/services/ab/ABFeaturesDef.h"
#include "game/services/ab/IABCohortProvider.h"
#include "game/services/ab/PublisherSdkCohortProvider.h"
#include "game/services/ab/ToolkitABCohortProvider.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/FakeAdsProvider.h"
#include "game/services/ads/IAdsProvider.h"
#include "game/services/ads/MonetV3AdsProvider.h"
#include "game/services/ads/DesktopSdkPlaceholders.h"
#include "game/services/ads/DesktopVideoAdScreen.h"
#include "game/services/ads/UIFakeVideoAd.h"
#include "game/services/rating/RatingConf.h"
#include "game/services/rating/RatingManager.h"

void RegisterServicesTypes() {
  using namespace Toolkit;
  // Ads.
  TypeRegistry::Register<IAdsProvider, Behaviour>("IAdsProvider");
  // Both providers name IAdsProvider as their base, the type that AdsController's provider
  // reference holds.
  TypeRegistry::Register<FakeAdsProvider, IAdsProvider>("FakeAdsProvider");
  TypeRegistry::Register<MonetV3AdsProvider, IAdsProvider>("MonetV3AdsProvider");
  TypeRegistry::Register<AdsController, Behaviour>("AdsController");
  TypeRegistry::Register<UIFakeVideoAd, Behaviour>("UIFakeVideoAd");
  TypeRegistry::Register<DesktopSdkPlaceholders, Behaviour>("DesktopSdkPlaceholders");
  TypeRegistry::Register<DesktopVideoAdScreen, Behaviour>("DesktopVideoAdScreen");
  // A/B features and cohorts.
  TypeRegistry::Register<ABFeaturesDef>("ABFeaturesDef");
  TypeRegistry::Register<ABCohortsDef>("ABCohortsDef");
  TypeRegistry::Register<IABCohortProvider, Behaviour>("IABCohortProvider");
  TypeRegistry::Register<PublisherSdkCohortProvider, IABCohortProvider>("PublisherSdkCohortProvider");
  TypeRegistry::Register<ToolkitABCohortProvider, IABCohortProvider>("ToolkitABCohortProvider");
  // Behaviour is given as the base here, although the class itself derives from the UniqueInstance
  // template.
  TypeRegistry::Register<ABFeaturesController, Behaviour>("ABFeaturesController");
  // Rating.
  TypeRegistry::Register<RatingConf>("RatingConf");
  TypeRegistry::Register<RatingManager, Behaviour>("RatingManager");
}
