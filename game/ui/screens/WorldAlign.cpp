/*
 * Converts a world point to a canvas position through the main camera's viewport; an element
 * outside a canvas is left alone.
 */
#include "game/ui/screens/WorldAlign.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UIUtils {

void AlignToWorldPosition(Vector3 worldPosition, RectTransform& uiObjectToAlign) {
  Camera* cam = Camera::Main();
  Canvas* canvas = uiObjectToAlign.node().GetComponentInParent<Canvas>();
  if (!cam || !canvas) return;
  Vector3 v = cam->WorldToViewportPoint(worldPosition);
  if (v.z <= 0.0f) return;
  Vector2 size = canvas->Size();
  // Viewport coordinates run from 0 to 1 from a corner, hence the half-size shift: x 0.75 on a
  // canvas 1000 wide gives 750 - 500 = 250.
  uiObjectToAlign.transform().SetLocalPosition({v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f, 0.0f});
}

void AlignToWorldObject(const Transform& worldObject, RectTransform& uiObjectToAlign) {
  AlignToWorldPosition(worldObject.Position(), uiObjectToAlign);
}

}  // namespace UIUtils
