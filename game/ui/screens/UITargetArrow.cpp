/*
 * Turns a target's world position into a place and a heading on the canvas. Awake finds the
 * rectangle and canvas, OnEnable takes the offset, and LateUpdate then decides visibility before
 * OrientToTarget does the projection. Missing pieces end the work early and leave the last pose.
 */
#include "game/ui/screens/UITargetArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/actors/Character.h"

void UITargetArrow::Awake() {
  rectTransform = node().GetComponent<RectTransform>();
  canvasRect = node().GetComponentInParent<Canvas>();
  SetVisual(false);
}

void UITargetArrow::OnEnable() {
  // Viewport coordinates start at a corner but local positions at the centre, hence the half-size
  // shift.
  if (Canvas* c = canvasRect.Get()) uiOffset = c->Size() * 0.5f;
}

// After the camera has moved this frame, so the arrow shows where the target is seen.
void UITargetArrow::LateUpdate() {
  Character* t = target.Get();
  if (!t || t->Dead) {
    SetVisual(false);
    return;
  }
  SetVisual(true);
  OrientToTarget();
}

void UITargetArrow::OrientToTarget() {
  Character* t = target.Get();
  Camera* cam = Camera::Main();
  RectTransform* rect = rectTransform.Get();
  Canvas* canvas = canvasRect.Get();
  if (!t || !cam || !rect || !canvas) return;
  Vector3 v = cam->WorldToViewportPoint(t->transform().Position());
  bool onScreen = v.x >= 0.0f && v.x <= 1.0f && v.y <= 1.0f && v.y >= bottomMargin;
  if (onScreen && onlyOffscreen) {
    SetVisual(false);
    return;
  }
  float s = onScreen ? -1.0f : 1.0f;
  if (v.z <= 0.0f) return;
  Vector2 size = canvas->Size();
  // With no margin, viewport (1.4, 0.5) on a 1000 x 600 canvas clamps to (1, 0.5) and lands at
  // (500, 0).
  Vector3 local{std::clamp(v.x, 0.0f, 1.0f) * size.x - uiOffset.x,
                std::clamp(v.y, bottomMargin, 1.0f) * size.y - uiOffset.y, 0.0f};
  rect->transform().SetLocalPosition(local);
  // The arrow's up axis along s x local: a turn about the screen normal from +y.
  Vector2 dir{s * local.x, s * local.y};
  // The exact centre gives no direction, so the former rotation stays.
  if (dir.x == 0.0f && dir.y == 0.0f) return;
  // The arrow is drawn pointing up: direction (500, 0) has angle 0, so it turns by -90 to point
  // right.
  float angle = std::atan2(dir.y, dir.x) * Mathf::RAD2DEG - 90.0f;
  rect->transform().SetLocalRotation(Quaternion::AngleAxis(angle, Vector3::Forward()));
}

void UITargetArrow::SetVisual(bool shown) {
  if (Node* v = visual.Get(); v && v->ActiveSelf() != shown) v->SetActive(shown);
}
