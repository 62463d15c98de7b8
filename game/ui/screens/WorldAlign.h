#pragma once
// Places a user-interface element over a point of the 3D world, as the main camera sees it:
// the element's local position becomes the point's spot on its canvas, measured from the
// canvas centre, so the element's parent is expected to cover the canvas. A point behind the
// camera, or no main camera, leaves the element where it is. Main thread.
#include "engine/core/math/Vector3.h"

class RectTransform;
class Transform;

namespace UIUtils {
void AlignToWorldPosition(Vector3 worldPosition, RectTransform& uiObjectToAlign);
void AlignToWorldObject(const Transform& worldObject, RectTransform& uiObjectToAlign);
}  // namespace UIUtils
