#pragma once
// Frustum arithmetic for perspective cameras (vertical field of view in degrees).
class Camera;

namespace Toolkit {

class CameraUtils {
 public:
  struct CamBounds {
    float top = 0.0f;
    float bottom = 0.0f;
  };

  static float GetFrustumHeightAtZ(const Camera& camera, float z);
  static float GetFrustumWidthAtZ(const Camera& camera, float z);
  static CamBounds GetCamBounds(const Camera& camera, float z);
  // The camera depth at which the frustum is exactly `width` wide at depth z.
  static float GetCamZForFrustumWidthAtZ(const Camera& camera, float z, float width);
};

}  // namespace Toolkit
