/*
 * Copies the device's auto-rotation setting into Screen's four orientation flags, at start if
 * already focused and again on each focus gain, so a change made while the application was
 * unfocused is picked up on return.
 */
#include "game/toolkit/ScreenAutorotation.h"

#include "engine/core/Application.h"
#include "engine/input/Screen.h"
#include "engine/platform/Platform.h"

namespace Toolkit {

void ScreenAutorotation::Start() {
  if (Application::isFocused) FollowDeviceSetting();
}

void ScreenAutorotation::OnApplicationFocus(bool focused) {
  if (focused) FollowDeviceSetting();
}

void ScreenAutorotation::FollowDeviceSetting() {
  const bool allowed = Platform::GetAutoRotation().IsAutoRotationEnabled();
  Screen::autorotateToPortrait = allowed;
  Screen::autorotateToPortraitUpsideDown = allowed;
  Screen::autorotateToLandscapeLeft = allowed;
  Screen::autorotateToLandscapeRight = allowed;
  // Set even when all four flags are false.
  Screen::orientation = ScreenOrientation::AUTO_ROTATION;
}

}  // namespace Toolkit
