/*
 * Enabling and a pool reset both start the same routine, which ends in Correct.
 */
#include "game/actors/OddNegativeScaleAvoider.h"

#include "engine/core/Node.h"

void OddNegativeScaleAvoider::Correct() {
  Vector3 world = transform().LossyScale();
  Vector3 local = transform().LocalScale();
  // Under an unrotated parent with x scale -1, local 1 gives world -1, so local becomes -1 and a
  // second run changes nothing.
  if (world.x < 0.0f) local.x = -local.x;
  if (world.y < 0.0f) local.y = -local.y;
  if (world.z < 0.0f) local.z = -local.z;
  transform().SetLocalScale(local);
}

void OddNegativeScaleAvoider::OnEnable() { StartRoutine(CorrectAtEndOfFrame()); }

void OddNegativeScaleAvoider::OnReset() {
  if (node().ActiveInHierarchy()) StartRoutine(CorrectAtEndOfFrame());
}

Routine OddNegativeScaleAvoider::CorrectAtEndOfFrame() {
  co_await EndOfFrame();
  Correct();
}
