/*
 * Picks a random k and sets the z rotation to k times 40 degrees, so 3 gives 120.
 */
#include "game/ui/widgets/UIRandomRotation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void UIRandomRotation::Start() {
  const int k = Random::Shared().NextInt(0, positionsCount);
  Vector3 euler = transform().LocalEulerAngles();
  euler.z = static_cast<float>(k) * 40.0f;
  transform().SetLocalEulerAngles(euler);
}
