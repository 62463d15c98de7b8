#pragma once
// An arrow at the edge of the play screen pointing at one enemy. Every frame: hidden while
// its target is absent or dead; otherwise placed at the target's spot on the canvas, clamped
// into the canvas (above `bottomMargin`), pointing outward when the target is off screen and
// inward when it is on screen (or hidden then, with onlyOffscreen). A target behind the
// camera leaves the arrow where it was. The arrow's parent is expected to cover the canvas.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class Character;

class UITargetArrow : public Behaviour {
 public:
  Ref<Character> target;  // set by the play screen
  Ref<Node> visual;
  bool onlyOffscreen = false;
  float bottomMargin = 0.0f;  // fraction of the viewport height [Limit: 0..1]
  Ref<RectTransform> rectTransform;  // found on creation
  Ref<Canvas> canvasRect;            // the enclosing canvas, found on creation
  Vector2 uiOffset{};                // half the canvas size, taken when enabled

  void OrientToTarget();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(Reflector<UITargetArrow>& r) {
    r.Field("visual", &UITargetArrow::visual)
        .Field("onlyOffscreen", &UITargetArrow::onlyOffscreen)
        .Field("bottomMargin", &UITargetArrow::bottomMargin);
  }

 private:
  void SetVisual(bool shown);
};
