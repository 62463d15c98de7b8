#pragma once
// Sits on the testers' gate's unlocked panel (UIDebugToggle's lockedPanel): the overlay is
// open exactly while that panel is active.
#include "engine/core/Behaviour.h"

class DebugPanelOpener : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
