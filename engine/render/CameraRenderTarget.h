#pragma once
// Gives a camera a texture of its own to draw into, made when the behaviour wakes and
// freed with it, so that designer data can send a camera's view to the interface (a
// RenderTargetImage shows it) instead of the screen. The camera draws into it on every
// frame it is enabled, before the interface is drawn, so the picture is never a frame late.
// Pair it with the camera's cullingMask: a camera sees only the layers of its mask.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

class CameraRenderTarget : public Behaviour {
 public:
  Ref<Camera> camera;  // the camera on the same node when unset
  int width = 512;     // pixels [Limit: 1..4096]
  int height = 512;    // pixels [Limit: 1..4096]

  // Null before the behaviour has woken.
  RenderTexture* Target() const { return target_.get(); }

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(Reflector<CameraRenderTarget>& r) {
    r.Field("camera", &CameraRenderTarget::camera)
        .Field("width", &CameraRenderTarget::width)
        .Field("height", &CameraRenderTarget::height);
  }

 private:
  std::unique_ptr<RenderTexture> target_;
};
