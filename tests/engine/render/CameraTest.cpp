/*
 * Checks the camera's conversions between world, viewport and screen against hand-computed points,
 * and how the main camera is chosen. The fixture sets a 1000 by 2000 screen and a 90 degree field
 * of view so that the expected numbers stay simple. The screen size is static and is reset when
 * the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

class CameraTest : public SceneFixture {
 protected:
  CameraTest() {
    Screen::width = 1000;
    Screen::height = 2000;
    cam = MakeNode("Cam")->AddComponent<Camera>();
    cam->fieldOfView = 90.0f;
  }
  ~CameraTest() override { Screen::Reset(); }
  Camera* cam;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldToViewportMapsTheFrustumOntoTheUnitSquare) {
  // fov 90 and aspect 0.5: at depth 10 the view spans y in [-10, 10] and x in [-5, 5].
  EXPECT_FLOAT_EQ(cam->Aspect(), 0.5f);
  // The viewport z is the depth in world units, not a 0 to 1 value; that is what lets the way back
  // recover the point.
  struct Case {
    Vector3 world;
    Vector3 viewport;
  };
  // At depth 10 the half width is 5, so x = 2.5 gives 0.5 + 0.5 * 2.5 / 5 = 0.75. At depth 4 the
  // half height is 4, so y = 2 gives 0.75 as well.
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}}, {{0, 10, 10}, {0.5f, 1, 10}}, {{-5, -10, 10}, {0, 0, 10}},
      {{2.5f, 0, 10}, {0.75f, 0.5f, 10}}, {{0, 2, 4}, {0.5f, 0.75f, 4}},
  };
  for (const Case& c : cases) {
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
  }
  ExpectNear(cam->WorldToScreenPoint({-5, -10, 10}), {0, 0, 10});
  ExpectNear(cam->WorldToScreenPoint({5, 10, 10}), {1000, 2000, 10});
}

TEST_F(CameraTest, ConversionFollowsTheCameraPlacement) {
  // Looking down from above, as a game camera does: +x stays right, world +z is screen up.
  cam->transform().SetPosition({3, 20, 0});
  cam->transform().SetEulerAngles({90, 0, 0});
  ExpectNear(cam->WorldToViewportPoint({3, 0, 0}), {0.5f, 0.5f, 20});
  const Vector3 v = cam->WorldToViewportPoint({3, 0, 10});
  EXPECT_GT(v.y, 0.5f);
  EXPECT_NEAR(v.x, 0.5f, 1e-3f);
  const Vector3 right = cam->WorldToViewportPoint({8, 0, 0});
  EXPECT_GT(right.x, 0.5f);

  const Ray ray = cam->ScreenPointToRay({500, 1000, 0});
  ExpectNear(ray.direction, {0, -1, 0});
  // The ray starts on the near plane, so the ground 20 below the camera is nearer by that
  // distance.
  ExpectNear(ray.GetPoint(20.0f - cam->nearClipPlane), {3, 0, 0}, 1e-2f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f);
}

TEST_F(CameraTest, MainPrefersTheMarkedEnabledCamera) {
  cam->isMain = false;
  auto* marked = MakeNode("Marked")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), marked);
  marked->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), cam) << "no marked camera: the first enabled one";
  // With the marked camera disabled and this node inactive, no candidate is left and the result is
  // null.
  cam->node().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}
