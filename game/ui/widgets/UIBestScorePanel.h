#pragma once
// A best-score label placed over a point of the 3D world.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

namespace Toolkit {

class UIBestScorePanel : public Behaviour {
 public:
  Ref<UIIncrementableCounter> scoreCounter;

  // Places the panel over `position` (seen by the main camera; a point behind it leaves
  // the panel where it is) and shows the score at once.
  void Setup(Vector3 position, int64_t score);

  static void Reflect(Reflector<UIBestScorePanel>& r) { r.Field("scoreCounter", &UIBestScorePanel::scoreCounter); }
};

}  // namespace Toolkit
