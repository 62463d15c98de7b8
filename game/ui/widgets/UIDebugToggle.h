#pragma once
// The gate in front of the testers' panel: an invisible button that opens the panel. While
// the panel is password-locked, four quick taps on the hidden button (each within
// maxTryOpenDt seconds of the previous, unscaled clock) open the password panel, and the
// unlock code opens the panel itself. The code is a build setting (GALE_DEBUG_UNLOCK_CODE
// at configure time); a build without one never unlocks. Development runs (--dev, debug
// builds) stand for the editor: with lockInEditor off the gate starts unlocked there.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/ui/widgets/UIHoldButton.h"

namespace Toolkit {

class UIDebugToggle : public Behaviour {
 public:
  Ref<CanvasGroup> debugToggle;  // the toggle button; its opacity is driven
  Ref<Node> nonLockedPanel;
  Ref<Node> lockedPanel;
  Ref<Node> passwordPanel;
  bool lockInEditor = true;
  int tryOpenTapCount = 4;
  float maxTryOpenDt = 0.25f;  // seconds
  bool passwordLocked = true;
  std::string password = BuildUnlockCode();  // never from designer data
  Ref<UIHoldButton> holdUnlockButton;  // optional
  Ref<InputField> passInput;
  Ref<Button> passSumbitButton;  // optional
  bool forceUnlockHideToggle = false;
  float lastTryOpenTime = -1.0f;
  int tryOpenCount = 0;
  bool isVisible = false;

  // The unlock code this build was configured with; empty when none.
  static std::string BuildUnlockCode();

  void SetEnabled(bool enabled);
  void ToggleClicked();
  void SubmitPassword();

  void Awake() override;

  static void Reflect(Reflector<UIDebugToggle>& r) {
    r.Field("debugToggle", &UIDebugToggle::debugToggle)
        .Field("nonLockedPanel", &UIDebugToggle::nonLockedPanel)
        .Field("lockedPanel", &UIDebugToggle::lockedPanel)
        .Field("passwordPanel", &UIDebugToggle::passwordPanel)
        .Field("lockInEditor", &UIDebugToggle::lockInEditor)
        .Field("tryOpenTapCount", &UIDebugToggle::tryOpenTapCount)
        .Field("maxTryOpenDt", &UIDebugToggle::maxTryOpenDt)
        .Field("holdUnlockButton", &UIDebugToggle::holdUnlockButton)
        .Field("passInput", &UIDebugToggle::passInput)
        .Field("passSumbitButton", &UIDebugToggle::passSumbitButton)
        .Field("forceUnlockHideToggle", &UIDebugToggle::forceUnlockHideToggle);
  }

 private:
  bool bound_ = false;
};

}  // namespace Toolkit
