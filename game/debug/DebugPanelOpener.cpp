/*
 * Opens the current overlay when the component is enabled and closes it when disabled.
 */
#include "game/debug/DebugPanelOpener.h"

#include "engine/debugui/DebugOverlay.h"

void DebugPanelOpener::OnEnable() {
  if (DebugOverlay* overlay = DebugOverlay::Current()) overlay->SetOpen(true);
}

void DebugPanelOpener::OnDisable() {
  if (DebugOverlay* overlay = DebugOverlay::Current()) overlay->SetOpen(false);
}
