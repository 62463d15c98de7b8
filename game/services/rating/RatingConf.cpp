/*
 * Finds the store link for a platform by a linear search and checks the links when the data loads;
 * an empty list passes.
 */
#include "game/services/rating/RatingConf.h"

#include "engine/data/LoadContext.h"
#include "engine/platform/DesktopUrlOpener.h"

namespace Toolkit {

const RatingPlatformConf* RatingConf::Find(RuntimePlatform platform) const {
  for (const RatingPlatformConf& c : platformsConf) {
    if (c.platform == platform) return &c;
  }
  return nullptr;
}

void RatingConf::Validate(LoadContext& ctx) {
  LoadContext::Scope list(ctx, "platformsConf");
  for (std::size_t i = 0; i < platformsConf.size(); ++i) {
    std::string why;
    if (DesktopUrlOpener::IsAllowedUrl(platformsConf[i].ratingUrl, why)) continue;
    // The nested scopes place the error at the list, the entry's index and the field.
    LoadContext::Scope item(ctx, i);
    LoadContext::Scope field(ctx, "ratingUrl");
    ctx.Error("expected a web or store link, but it is " + why);
  }
}

}  // namespace Toolkit
