#pragma once
// Keeps a user-interface element over a fixed world point: aligned on its first frame and,
// with keepAligned, after every frame's camera move.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

class UIAlignToWorldPosition : public Behaviour {
 public:
  Vector3 targetPosition{};
  bool keepAligned = false;
  Ref<RectTransform> rectTransform;  // its own when unset

  void AlignNow();

  void Start() override;
  void LateUpdate() override;

  static void Reflect(Reflector<UIAlignToWorldPosition>& r) {
    r.Field("targetPosition", &UIAlignToWorldPosition::targetPosition)
        .Field("keepAligned", &UIAlignToWorldPosition::keepAligned)
        .Field("rectTransform", &UIAlignToWorldPosition::rectTransform);
  }
};
