/*
 * Projects a world point through the main camera into the parent canvas and moves the panel there,
 * then hands the score to the counter, which shows it without counting.
 */
#include "game/ui/widgets/UIBestScorePanel.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Toolkit {

void UIBestScorePanel::Setup(Vector3 position, int64_t score) {
  const Camera* cam = Camera::Main();
  const Canvas* canvas = node().GetComponentInParent<Canvas>();
  if (cam && canvas) {
    const Vector3 v = cam->WorldToViewportPoint(position);
    if (v.z > 0.0f) {
      // A viewport point of (0.75, 0.5) on an 800 by 600 canvas gives the canvas-local point (200,
      // 0).
      const Vector2 size = canvas->Size();
      // Canvas space is centred: the viewport point relative to the centre, in canvas units.
      const Vector3 world = canvas->transform().TransformPoint({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, 0});
      transform().SetPosition(world);
    }
  }
  if (UIIncrementableCounter* counter = scoreCounter.Get()) counter->Init(score);
}

}  // namespace Toolkit
