/*
 * Covers small scene behaviours and some camera arithmetic: fitting a view to a width, facing the
 * main camera, sitting halfway between two nodes, switching a node off, setting a sorting order
 * and following the device's rotation setting. Each test builds its nodes in the scene fixture,
 * then calls the code directly, steps a frame or broadcasts a focus change. The rotation tests
 * also write static Screen and Application state that outlives the scene, so they put it back at
 * the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedAutoRotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/toolkit/CameraUtils.h"
#include "game/toolkit/DisableOnStart.h"
#include "game/toolkit/FacingCamera.h"
#include "game/toolkit/PlaceBetween.h"
#include "game/toolkit/ScreenAutorotation.h"
#include "game/toolkit/SortingLayer.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;
using SmallBehavioursTest = SceneFixture;

TEST_F(SmallBehavioursTest, CameraWidthAndDepthAreInverses) {
  Node* n = MakeNode("Cam");
  n->transform.SetPosition({0, 3, -10});
  auto* cam = n->AddComponent<Camera>();
  cam->fieldOfView = 60.0f;
  const float z = 5.0f;
  // The height is twice the distance times the tangent of half the field of view. The camera is at
  // z -10 and the plane at 5, so the distance is 15, and 2 * 15 * tan(30°) is about 17.32.
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, z), 2.0f * 15.0f * std::tan(30.0f * 0.017453292f), 1e-4f);
  // The result is a z position for the camera, not a distance. Moving the camera there and
  // measuring again has to give back the width of 12.
  const float camZ = CameraUtils::GetCamZForFrustumWidthAtZ(*cam, z, 12.0f);
  n->transform.SetPosition({0, 3, camZ});
  EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, z), 12.0f, 1e-3f);
  auto bounds = CameraUtils::GetCamBounds(*cam, z);
  EXPECT_NEAR(bounds.top - bounds.bottom, CameraUtils::GetFrustumHeightAtZ(*cam, z), 1e-4f);
  // The bounds are in world space and centred on the camera, whose y is 3.
  EXPECT_NEAR((bounds.top + bounds.bottom) * 0.5f, 3.0f, 1e-4f);
}

TEST_F(SmallBehavioursTest, FacingCameraCopiesTheMainCameraRotation) {
  Node* camNode = MakeNode("Cam");
  camNode->AddComponent<Camera>();
  camNode->transform.SetRotation(Quaternion::Euler(20, 30, 0));
  Node* label = MakeNode("Label", MakeNode("Parent"));
  // The parent is turned so that world and local rotation differ. Writing the camera's rotation as
  // a local one would leave the label 90 degrees off.
  label->Parent()->transform.SetRotation(Quaternion::Euler(0, 90, 0));
  label->AddComponent<FacingCamera>();
  Step(1);
  EXPECT_NEAR(Quaternion::Angle(label->transform.Rotation(), camNode->transform.Rotation()), 0.0f, 0.05f);
}

TEST_F(SmallBehavioursTest, PlaceBetweenNeedsBothEnds) {
  auto* p = MakeNode("Mid")->AddComponent<PlaceBetween>();
  Node* a = MakeNode("A");
  Node* b = MakeNode("B");
  a->transform.SetPosition({0, 0, 0});
  b->transform.SetPosition({4, 2, 0});
  p->obj1 = a;
  p->Place();
  // With one end missing, Place leaves the node where it was created. With both ends set, (0, 0,
  // 0) and (4, 2, 0) give the midpoint (2, 1, 0).
  EXPECT_EQ(p->transform().Position(), Vector3::Zero());
  p->obj2 = b;
  p->Place();
  EXPECT_EQ(p->transform().Position(), (Vector3{2, 1, 0}));
}

TEST_F(SmallBehavioursTest, DisableOnStartAndSortingLayer) {
  Node* splash = MakeNode("Splash");
  splash->AddComponent<DisableOnStart>();
  Node* sprite = MakeNode("Sprite");
  // SortingOrder has to be set before activation, since that is when it is passed to the renderer;
  // the checks below run without a frame.
  sprite->SetActive(false);
  auto* renderer = sprite->AddComponent<MeshRenderer>();
  auto* sorting = sprite->AddComponent<SortingLayer>();
  sorting->SortingOrder = 7;
  sprite->SetActive(true);
  EXPECT_EQ(renderer->GetSortingOrder(), 7);
  EXPECT_EQ(renderer->GetSortingLayerName(), "Default");
  // Adding the component does not switch the node off yet; that happens in the first frame.
  EXPECT_TRUE(splash->ActiveSelf());
  Step(1);
  EXPECT_FALSE(splash->ActiveSelf());
}

TEST_F(SmallBehavioursTest, AutorotationFollowsTheDeviceSettingOnFocus) {
  Screen::Reset();
  MakeNode("Rotator")->AddComponent<ScreenAutorotation>();
  platform.autoRotation.enabled = false;
  scene->BroadcastApplicationFocus(true);
  EXPECT_FALSE(Screen::autorotateToPortrait || Screen::autorotateToLandscapeLeft);
  // Even with the device setting off, gaining focus selects AUTO_ROTATION; the setting shows in
  // which directions are allowed.
  EXPECT_EQ(Screen::orientation, ScreenOrientation::AUTO_ROTATION);
  platform.autoRotation.enabled = true;
  scene->BroadcastApplicationFocus(false);
  EXPECT_FALSE(Screen::autorotateToPortrait) << "losing focus changes nothing";
  scene->BroadcastApplicationFocus(true);
  EXPECT_TRUE(Screen::autorotateToPortrait && Screen::autorotateToPortraitUpsideDown &&
              Screen::autorotateToLandscapeLeft && Screen::autorotateToLandscapeRight);
  Screen::Reset();
}

TEST_F(SmallBehavioursTest, AutorotationTakesTheFocusTheApplicationHasAtStartAsTheFirst) {
  struct Case {
    const char* name;
    bool focusedAtStart;
    bool setting;
  };
  for (const Case c : {Case{"focused, setting off", true, false}, Case{"focused, setting on", true, true},
                       Case{"in the background", false, false}}) {
    SCOPED_TRACE(c.name);
    Screen::Reset();
    // Set before the component's first frame, because that is when it looks at the current focus.
    // In the background case it must wait for the broadcast instead.
    Application::isFocused = c.focusedAtStart;
    platform.autoRotation.enabled = c.setting;
    Node* n = MakeNode("Rotator");
    n->AddComponent<ScreenAutorotation>();
    Step(1);
    // Reset leaves another orientation, so this value shows whether the behaviour has acted yet.
    const bool applied = Screen::orientation == ScreenOrientation::AUTO_ROTATION;
    EXPECT_EQ(applied, c.focusedAtStart);
    if (!c.focusedAtStart) {
      // The setting is off in this case, so portrait being allowed is still the state left by
      // Reset.
      EXPECT_TRUE(Screen::autorotateToPortrait) << "nothing before the first focus";
      Application::isFocused = true;
      scene->BroadcastApplicationFocus(true);
    }
    EXPECT_EQ(Screen::orientation, ScreenOrientation::AUTO_ROTATION);
    EXPECT_EQ(Screen::autorotateToPortrait && Screen::autorotateToPortraitUpsideDown &&
                  Screen::autorotateToLandscapeLeft && Screen::autorotateToLandscapeRight,
              c.setting);
    // The rotator is gone before the next case begins, so a later broadcast reaches only the one
    // under test.
    Destroy(n);
    Step(1);
  }
  Application::isFocused = true;
  Screen::Reset();
}

}  // namespace
