/*
 * Relates a perspective camera's distance from a z plane to the world size it sees there: height
 * comes from the tangent of half the field of view, and width and bounds derive from it.
 */
#include "game/toolkit/CameraUtils.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace Toolkit {

namespace {
// The toolkit's own degree-to-radian factor; kept as written so results match its data.
constexpr float DEG_TO_RAD = 0.017453292f;
}

float CameraUtils::GetFrustumHeightAtZ(const Camera& camera, float z) {
  const float distance = std::fabs(camera.transform().Position().z - z);
  return 2.0f * distance * std::tan(camera.fieldOfView * 0.5f * DEG_TO_RAD);
}

float CameraUtils::GetFrustumWidthAtZ(const Camera& camera, float z) {
  return GetFrustumHeightAtZ(camera, z) * camera.Aspect();
}

CameraUtils::CamBounds CameraUtils::GetCamBounds(const Camera& camera, float z) {
  const float half = GetFrustumHeightAtZ(camera, z) * 0.5f;
  const float y = camera.transform().Position().y;
  return {y + half, y - half};
}

// Solves the width formula for distance and puts the camera on the lower-z side: 90 degrees,
// aspect 2 and width 20 at z 0 give -5.
float CameraUtils::GetCamZForFrustumWidthAtZ(const Camera& camera, float z, float width) {
  return z - width / (2.0f * std::tan(camera.fieldOfView * 0.5f * DEG_TO_RAD) * camera.Aspect());
}

}  // namespace Toolkit
