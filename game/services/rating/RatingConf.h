#pragma once
// The store page to rate the game on, per platform. Designer data:
// assets/services/RatingConf.json.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "game/services/rating/RuntimePlatform.h"

namespace Toolkit {

struct RatingPlatformConf {
  RuntimePlatform platform = RuntimePlatform::PLATFORM_ANDROID;
  std::string ratingUrl;

  static void Reflect(Reflector<RatingPlatformConf>& r) {
    r.Field("platform", &RatingPlatformConf::platform).Field("ratingUrl", &RatingPlatformConf::ratingUrl);
  }
};

class RatingConf : public Asset {
 public:
  // Looked up in order: the first entry of a platform is the one used.
  std::vector<RatingPlatformConf> platformsConf;

  const RatingPlatformConf* Find(RuntimePlatform platform) const;
  // Every link must be one the system would open (a web or store link), so a broken one
  // is caught when the data loads rather than when a player taps.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<RatingConf>& r) { r.Field("platformsConf", &RatingConf::platformsConf); }
};

}  // namespace Toolkit
