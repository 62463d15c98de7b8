#pragma once
// For tests: the device reports `language`.
#include "engine/platform/DeviceLanguage.h"

class ScriptedDeviceLanguage final : public DeviceLanguage {
 public:
  SystemLanguage language = SystemLanguage::UNKNOWN;
  SystemLanguage GetSystemLanguage() override { return language; }
};
