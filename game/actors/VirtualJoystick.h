#pragma once
// The on-screen joystick: shows the input controller's reference point (the base) and its
// current offset (the knob), plus a direction effect while a finger is down. It only reads
// the input controller, after every frame, so it shows the state of the same frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/InputController.h"

class VirtualJoystick : public Behaviour {
 public:
  Ref<InputController> inputController;
  Ref<RectTransform> joystick;  // the base
  Ref<RectTransform> tip;       // the knob
  Ref<RectTransform> fx;        // direction effect; optional
  float tipRadius = 0.0f;
  bool realSize = false;  // size the base from the controller's maxScreenRatio
  bool matchFingerPos = false;
  bool comeBackOnRelease = false;
  float radius = 0.0f;  // computed knob travel, canvas units
  Vector3 initPos{};
  Ref<Canvas> canvas;  // found at creation

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Reflect(Reflector<VirtualJoystick>& r) {
    r.Field("inputController", &VirtualJoystick::inputController)
        .Field("joystick", &VirtualJoystick::joystick)
        .Field("tip", &VirtualJoystick::tip)
        .Field("fx", &VirtualJoystick::fx)
        .Field("tipRadius", &VirtualJoystick::tipRadius)
        .Field("realSize", &VirtualJoystick::realSize)
        .Field("matchFingerPos", &VirtualJoystick::matchFingerPos)
        .Field("comeBackOnRelease", &VirtualJoystick::comeBackOnRelease);
  }

 private:
  void UpdateTip(const InputController& input);
  void UpdateBase(const InputController& input);
};
