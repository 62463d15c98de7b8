#pragma once
// Sends the player to the game's page in the platform's store so that they can rate it.
// Keeps no state and asks nothing itself.
#include "engine/data/Reflector.h"
#include "game/services/rating/RatingConf.h"
#include "game/toolkit/UniqueInstance.h"

namespace Toolkit {

class RatingManager : public UniqueInstance<RatingManager> {
 public:
  const RatingConf* conf = nullptr;

  // Opens the link of the first entry for the running platform. False, with an error,
  // when there is none, and false when the system refused the link.
  bool OpenRating();
  // OpenRating on the scene's manager; an error when the scene has none.
  static void TryOpenRating();

  static void Reflect(Reflector<RatingManager>& r) { r.Field("conf", &RatingManager::conf); }
};

}  // namespace Toolkit
