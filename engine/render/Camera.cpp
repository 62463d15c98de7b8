/*
 * Converts points between world, viewport and screen space for a perspective camera, and keeps
 * enabled cameras listed in RenderWorld. Screen conversions go through viewport space, so the
 * target's pixel size enters only in the two scaling functions and the aspect ratio. Nothing is
 * cached: a change of transform, field or target shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

// isMain is true by default, so several cameras may claim it; the earliest in RenderWorld's list
// wins.
Camera* Camera::Main() {
  const auto& cams = RenderWorld::Cameras();
  for (Camera* c : cams) {
    if (c->isMain && c->IsActiveAndEnabled()) return c;
  }
  for (Camera* c : cams) {
    if (c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

int Camera::AllCamerasCount() { return static_cast<int>(RenderWorld::Cameras().size()); }

// The screen size is floored at 1, so a screen of 0 by 0 gives an aspect of 1 instead of a
// division by zero.
int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : std::max(Screen::width, 1); }
int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : std::max(Screen::height, 1); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
  // The node's scale is left out on purpose: with it, view z would no longer be a distance in
  // world units.
  const Transform& t = transform();
  return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  return Matrix4x4::Perspective(std::clamp(fieldOfView, 1.0f, 179.0f), Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = WorldToCameraMatrix().MultiplyPoint(world);
  const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
  // Behind the camera w is negative; dividing still gives the mirrored point, as phones do.
  const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  // Maps -1..1 to 0..1, so x / w = 0.5 gives 0.75. z stays the view distance, not a depth buffer
  // value, which lets ViewportToWorldPoint take the result back.
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // Point on the view ray through (x, y) at distance z along forward.
  const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
  // With a field of view of 90 tanHalf is 1, so viewport x = 1 at aspect 2 and z = 10 lies 20
  // units to the right.
  const float vx = (viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z;
  const float vy = (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z;
  const Transform& t = transform();
  return t.Position() + t.Rotation() * Vector3{vx, vy, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 far = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // The direction is measured from the camera's position, not from the origin on the near plane:
  // that difference would vanish at nearClipPlane = 1 and point backwards beyond it.
  return Ray(origin, far - transform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// RenderWorld holds this camera by pointer, so it must be off the list before its memory goes,
// even if OnDisable has not run.
Camera::~Camera() { RenderWorld::Remove(*this); }

void Camera::OnEnable() { RenderWorld::Add(*this); }
void Camera::OnDisable() { RenderWorld::Remove(*this); }

void Camera::Reflect(Reflector<Camera>& r) {
  // targetTexture is not listed here; CameraRenderTarget sets it in code.
  r.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depthTextureMode", &Camera::depthTextureMode)
      .Field("isMain", &Camera::isMain)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);
}
