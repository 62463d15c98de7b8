#pragma once
// Keeps a user-interface element over a scene object of the 3D world: aligned on its first
// frame and, with keepAligned, after every frame's camera move. Nothing while the target is
// absent (or destroyed).
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

class UIAlignToWorldTarget : public Behaviour {
 public:
  Ref<Node> target;
  bool keepAligned = false;
  Ref<RectTransform> rectTransform;  // its own when unset

  void AlignNow();

  void Start() override;
  void LateUpdate() override;

  static void Reflect(Reflector<UIAlignToWorldTarget>& r) {
    r.Field("target", &UIAlignToWorldTarget::target)
        .Field("keepAligned", &UIAlignToWorldTarget::keepAligned)
        .Field("rectTransform", &UIAlignToWorldTarget::rectTransform);
  }
};
