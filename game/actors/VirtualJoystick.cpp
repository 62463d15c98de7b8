/*
 * Draws the joystick from the input controller's state. Awake finds the canvas, which Start needs
 * to work out the knob's travel radius and the base's size; LateUpdate then places the knob and,
 * with matchFingerPos, the base.
 */
#include "game/actors/VirtualJoystick.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"

void VirtualJoystick::Awake() {
  Node* parent = node().Parent();
  // Searching from the parent passes over a canvas on this node itself; only a root node searches
  // from itself.
  canvas = parent ? parent->GetComponentInParent<Canvas>() : node().GetComponentInParent<Canvas>();
}

void VirtualJoystick::Start() {
  RectTransform* base = joystick.Get();
  if (!base) return;
  initPos = base->transform().LocalPosition();
  InputController* input = inputController.Get();
  Canvas* c = canvas.Get();
  if (realSize && input && c) {
    radius = input->maxScreenRatio * c->Size().y;
    // With canvas height 1000, maxScreenRatio 0.1 and tipRadius 40, the radius is 100 and the side
    // 240.
    float side = 2.0f * radius + tipRadius;
    base->SetSize({side, side});
  } else {
    radius = base->Size().y * 0.5f;
  }
}

void VirtualJoystick::LateUpdate() {
  InputController* input = inputController.Get();
  if (!input) return;
  UpdateTip(*input);
  if (matchFingerPos) UpdateBase(*input);
}

void VirtualJoystick::UpdateTip(const InputController& input) {
  RectTransform* knob = tip.Get();
  RectTransform* effect = fx.Get();
  if (input.downValid()) {
    Vector2 m = input.lastMove();
    if (knob) knob->transform().SetLocalPosition({m.x * radius, m.y * radius, 0.0f});
    if (effect) {
      effect->node().SetActive(true);
      // A centred knob has no direction, so the angle is set to 0; an offset of (0, 1) gives 90
      // degrees.
      float angle = (m.x == 0.0f && m.y == 0.0f) ? 0.0f : std::atan2(m.y, m.x) * Mathf::RAD2DEG;
      effect->transform().SetLocalRotation(Quaternion::AngleAxis(angle, Vector3::Forward()));
    }
  } else {
    if (knob) knob->transform().SetLocalPosition(Vector3::Zero());
    if (effect) effect->node().SetActive(false);
  }
}

void VirtualJoystick::UpdateBase(const InputController& input) {
  RectTransform* base = joystick.Get();
  if (!base) return;
  if (input.downValid()) {
    Camera* cam = Camera::Main();
    Canvas* c = canvas.Get();
    if (!cam || !c) return;
    Vector3 v = cam->ScreenToViewportPoint({input.refMouse().x, input.refMouse().y, 0.0f});
    Vector2 size = c->Size();
    // Viewport coordinates start at a corner, local ones at the canvas centre: v.x 0.75 on a width
    // of 800 gives 600 - 400 = 200.
    base->transform().SetLocalPosition({v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f, 0.0f});
  } else if (comeBackOnRelease) {
    base->transform().SetLocalPosition(initPos);
  }
}
