#include "engine/render/CameraRenderTarget.h"

#include <algorithm>

#include "engine/core/Node.h"

void CameraRenderTarget::Awake() {
  if (!camera) camera = node().GetComponent<Camera>();
  target_ = std::make_unique<RenderTexture>(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096));
  target_->wrapMode = WrapMode::CLAMP;
  if (Camera* c = camera.Get()) c->targetTexture = target_.get();
}

void CameraRenderTarget::OnDestroy() {
  // The camera may outlive this behaviour; it must not keep drawing into freed memory.
  if (Camera* c = camera.Get(); c && c->targetTexture == target_.get()) c->targetTexture = nullptr;
}
