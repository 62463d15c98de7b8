/*
 * Keeps the testers' panel open or closed through SetEnabled, which sets the panels, the button's
 * opacity and isVisible together. Awake chooses the locked state and subscribes the buttons; a
 * tap, a hold or a matching code then ends in SetEnabled.
 */
#include "game/ui/widgets/UIDebugToggle.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

#ifndef GALE_DEBUG_UNLOCK_CODE
#define GALE_DEBUG_UNLOCK_CODE ""
#endif

namespace Toolkit {

std::string UIDebugToggle::BuildUnlockCode() { return GALE_DEBUG_UNLOCK_CODE; }

void UIDebugToggle::Awake() {
  // Development runs stand for the editor: there the gate may open without the code.
  passwordLocked = !Application::isDevelopmentRun || lockInEditor;
  // Must follow the choice of passwordLocked, which SetEnabled reads to set the button's opacity.
  SetEnabled(false);
  // Keeps a repeated Awake from subscribing the same handlers twice.
  if (bound_) return;
  bound_ = true;
  if (CanvasGroup* group = debugToggle.Get()) {
    if (auto* button = group->GetComponent<Button>()) button->onClick.Subscribe(this, [this] { ToggleClicked(); });
  }
  if (Button* submit = passSumbitButton.Get()) submit->onClick.Subscribe(this, [this] { SubmitPassword(); });
  if (UIHoldButton* hold = holdUnlockButton.Get()) hold->onHold.Subscribe(this, [this] { SetEnabled(true); });
}

void UIDebugToggle::SetEnabled(bool enabled) {
  if (Node* n = lockedPanel.Get()) n->SetActive(enabled && !passwordLocked);
  if (Node* n = passwordPanel.Get()) n->SetActive(enabled && passwordLocked);
  if (Node* n = nonLockedPanel.Get()) n->SetActive(enabled);
  if (CanvasGroup* group = debugToggle.Get()) {
    group->alpha = enabled ? 1.0f : (passwordLocked || forceUnlockHideToggle) ? 0.0f : 1.0f;
  }
  isVisible = enabled;
}

void UIDebugToggle::ToggleClicked() {
  if (isVisible) {
    SetEnabled(false);
    return;
  }
  if (!passwordLocked) {
    SetEnabled(true);
    return;
  }
  const float now = Time::unscaledTime;
  // With the defaults, taps at 0, 0.2, 0.4 and 0.6 s count 1, 2, 3, 4 and open; a gap of 0.3 s
  // restarts the count at 1. The negative start time makes the first tap count 1.
  tryOpenCount = (lastTryOpenTime >= 0.0f && now - lastTryOpenTime <= maxTryOpenDt) ? tryOpenCount + 1 : 1;
  lastTryOpenTime = now;
  if (tryOpenCount >= tryOpenTapCount) {
    tryOpenCount = 0;
    SetEnabled(true);
  }
}

void UIDebugToggle::SubmitPassword() {
  const InputField* input = passInput.Get();
  // A build without a code has nothing to match: an empty entry must not unlock it.
  if (!input || password.empty() || input->GetText() != password) return;
  passwordLocked = false;
  SetEnabled(true);
}

}  // namespace Toolkit
