#include "game/services/rating/RatingManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Toolkit {

bool RatingManager::OpenRating() {
  const RatingPlatformConf* entry = conf ? conf->Find(CurrentRuntimePlatform()) : nullptr;
  if (!entry) {
    Log::Error("OpenRating called but no conf defined for current platform.", this);
    return false;
  }
  // The opener logs why it refused a link; the caller must not believe the page opened.
  return Platform::GetUrlOpener().OpenUrl(entry->ratingUrl);
}

void RatingManager::TryOpenRating() {
  RatingManager* manager = Instance();
  if (!manager) {
    Log::Error("TryOpenRating but there is not RatingManager instance in the scene.");
    return;
  }
  manager->OpenRating();
}

}  // namespace Toolkit
