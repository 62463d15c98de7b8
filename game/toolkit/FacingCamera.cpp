/*
 * Copies the main camera's rotation each frame; without one the node keeps its last rotation.
 */
#include "game/toolkit/FacingCamera.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace Toolkit {

void FacingCamera::Update() {
  if (Camera* cam = Camera::Main()) transform().SetRotation(cam->transform().Rotation());
}

}  // namespace Toolkit
