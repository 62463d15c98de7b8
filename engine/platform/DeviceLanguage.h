#pragma once
// The language the device's user chose. Main thread.
#include "engine/platform/SystemLanguage.h"

class DeviceLanguage {
 public:
  virtual ~DeviceLanguage() = default;
  virtual SystemLanguage GetSystemLanguage() = 0;
};
