#pragma once
// Follows the device's auto-rotation setting each time the application gains focus
// (the first focus after start included): all four orientations when it is on, none when
// it is off, and the screen left to rotate automatically within them.
#include "engine/core/Behaviour.h"

namespace Toolkit {

class ScreenAutorotation : public Behaviour {
 public:
  // The focus the application already has when the behaviour starts is never broadcast as
  // a change: it counts as the first focus.
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  static void FollowDeviceSetting();
};

}  // namespace Toolkit
