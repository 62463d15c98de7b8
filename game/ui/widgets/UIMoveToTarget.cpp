/*
 * Runs one flight at a time as a routine. StartMove sets moving_ as the guard; Move waits,
 * measures the offset to the target once, then places the element each frame from the two curves.
 * Clearing moving_, at the end or in OnDisable, permits the next flight.
 */
#include "game/ui/widgets/UIMoveToTarget.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/toolkit/PoolsManager.h"

namespace Toolkit {

void UIMoveToTarget::OnEnable() { StartMove(); }

void UIMoveToTarget::Start() {
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  if (autoStart) StartMove();
}

// A disabled node stops its routines, so the next enable may fly again.
void UIMoveToTarget::OnDisable() { moving_ = false; }

void UIMoveToTarget::StartMove() {
  if (moving_ || !node().ActiveInHierarchy()) return;
  moving_ = true;
  StartRoutine(Move());
}

Routine UIMoveToTarget::Move() {
  // The target is read after this wait, so code that enables the node can still set it in the same
  // frame.
  co_await EndOfFrame();
  if (initialDelay > 0.0f) co_await WaitForSeconds(initialDelay);
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  RectTransform* self = rectTransform.Get();
  if (self) {
    const Vector2 start = self->AnchoredPosition();
    // Without a target the offset stays zero: the element keeps its place for animDuration and
    // onMoveDone still fires.
    Vector2 offset{};
    if (RectTransform* to = target.Get()) {
      // Where the target stands, in the space this element is placed in.
      const Vector3 world = to->transform().Position();
      const Transform* parent = transform().Parent();
      const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
      const Vector3 here = transform().LocalPosition();
      offset = {local.x - here.x, local.y - here.y};
    }
    float remaining = animDuration;
    while (remaining > 0.0f) {
      remaining -= Time::deltaTime;
      // With animDuration 0.5 and 0.4 s remaining, f is 0.2; the max makes the last step end at
      // exactly 1.
      const float f = animDuration > 0.0f ? 1.0f - std::max(remaining, 0.0f) / animDuration : 1.0f;
      if (RectTransform* r = rectTransform.Get()) {
        r->SetAnchoredPosition({start.x + xCurve.Evaluate(f) * offset.x, start.y + yCurve.Evaluate(f) * offset.y});
      }
      co_await EndOfFrame();
    }
  }
  // Cleared before the event, so a StartMove from a listener is not ignored.
  moving_ = false;
  onMoveDone.Invoke();
  if (destroyOnEnd) PoolsManager::ReleaseObject(&node());
}

}  // namespace Toolkit
