#pragma once
// Flies an interface element to another one (the HUD's coins): after `initialDelay`
// seconds it moves from where it stands to where the target stood then, over
// `animDuration` seconds, each axis along its curve (elapsed fraction -> travelled
// fraction); then onMoveDone fires and, with destroyOnEnd, the element goes back to its
// pool. A move starts when the widget is enabled, on its first frame with autoStart, and
// on StartMove; while one runs, further requests are ignored, so one flight ends once.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/PooledObjectListener.h"

namespace Toolkit {

class UIMoveToTarget : public Behaviour, public PooledObjectListener {
 public:
  Ref<RectTransform> rectTransform;  // its own, found on the first frame
  Ref<RectTransform> target;
  float initialDelay = 0.0f;  // seconds, game clock [Limit: >= 0]
  float animDuration = 0.5f;  // seconds, game clock [Limit: > 0]
  AnimationCurve xCurve = AnimationCurve::Linear(0, 0, 1, 1);
  AnimationCurve yCurve = AnimationCurve::Linear(0, 0, 1, 1);
  bool autoStart = true;
  bool destroyOnEnd = false;
  Event<> onMoveDone;

  void StartMove();
  bool IsMoving() const { return moving_; }
  void OnRelease() override {}
  void OnReset() override {}
  // Room for whoever listens to its flights (the HUD), so that a first flight allocates nothing.
  void OnPreload() override { onMoveDone.Reserve(1); }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Reflect(Reflector<UIMoveToTarget>& r) {
    r.Field("target", &UIMoveToTarget::target)
        .Field("initialDelay", &UIMoveToTarget::initialDelay)
        .Field("animDuration", &UIMoveToTarget::animDuration)
        .Field("xCurve", &UIMoveToTarget::xCurve)
        .Field("yCurve", &UIMoveToTarget::yCurve)
        .Field("autoStart", &UIMoveToTarget::autoStart)
        .Field("destroyOnEnd", &UIMoveToTarget::destroyOnEnd);
  }

 private:
  Routine Move();

  bool moving_ = false;
};

}  // namespace Toolkit
