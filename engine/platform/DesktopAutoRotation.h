#pragma once
// A desktop has no rotation sensor: the setting comes from "device.json" in the data
// folder, { "autoRotation": true }, read at every question; false without it.
#include "engine/platform/AutoRotationSetting.h"

class Storage;

class DesktopAutoRotation final : public AutoRotationSetting {
 public:
  static constexpr const char* SETTINGS_FILE = "device.json";
  explicit DesktopAutoRotation(Storage& storage) : storage_(storage) {}  // storage outlives this
  bool IsAutoRotationEnabled() override;

 private:
  Storage& storage_;
};
