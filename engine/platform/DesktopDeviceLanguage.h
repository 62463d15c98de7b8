#pragma once
// The user's language from the locale environment, in POSIX order of precedence:
// LC_ALL, then LC_MESSAGES, then LANG; the first one set and not empty decides.
#include <functional>

#include "engine/platform/DeviceLanguage.h"

class DesktopDeviceLanguage final : public DeviceLanguage {
 public:
  using Getenv = std::function<const char*(const char*)>;
  // Tests pass their own environment; the default reads the process's.
  explicit DesktopDeviceLanguage(Getenv getenv = {});
  SystemLanguage GetSystemLanguage() override;

 private:
  Getenv getenv_;
};
