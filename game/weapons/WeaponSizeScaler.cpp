/*
 * Animates a node's scale from the previous size to the current one, with sizingUpStartTime
 * marking a running animation.
 */
#include "game/weapons/WeaponSizeScaler.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

Node& WeaponSizeScaler::Target() const {
  Node* n = scaleTransform.Get();
  return n ? *n : node();
}

void WeaponSizeScaler::Awake() { Target().transform.SetLocalScale(defaultScale); }

void WeaponSizeScaler::SizeUpInternal(float prevSize, float /*newSize*/) {
  sizingUpStartSize = prevSize;
  sizingUpStartTime = Time::time;
}

void WeaponSizeScaler::Update() {
  if (sizingUpStartTime < 0.0f) return;
  const float elapsed = Time::time - sizingUpStartTime;
  // A duration of 0 or less goes straight to the curve's end.
  const float t = sizeUpDuration > 0.0f ? Mathf::Clamp01(elapsed / sizeUpDuration) : 1.0f;
  const float f = sizeUpAnim.Evaluate(t);
  const Vector3 from = defaultScale + scaleInc * sizingUpStartSize;
  // With defaultScale 1 and scaleInc 0.1, size 2 to 3 runs from 1.2 to 1.3.
  const Vector3 to = defaultScale + scaleInc * Size;
  Target().transform.SetLocalScale(from + (to - from) * f);
  // Tested after the scale is set, so the last frame still applies t = 1.
  if (elapsed >= sizeUpDuration) sizingUpStartTime = -1.0f;
}
