#include "engine/platform/DesktopAutoRotation.h"

#include "engine/platform/SettingsFile.h"

bool DesktopAutoRotation::IsAutoRotationEnabled() {
  // Asked on focus changes only, so reading the small file each time is cheap, and a
  // tester can flip it while the game runs.
  SettingsFile file(storage_, SETTINGS_FILE, "Device settings");
  return file.GetBool("autoRotation", false);
}
