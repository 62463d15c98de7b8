/*
 * Maps the first usable locale variable to a SystemLanguage, or gives UNKNOWN when there is none.
 */
#include "engine/platform/DesktopDeviceLanguage.h"

#include <cstdlib>

DesktopDeviceLanguage::DesktopDeviceLanguage(Getenv getenv) : getenv_(std::move(getenv)) {
  // Calling an empty std::function would throw, hence the default.
  if (!getenv_) getenv_ = [](const char* name) -> const char* { return std::getenv(name); };
}

SystemLanguage DesktopDeviceLanguage::GetSystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv_(name);
    if (value && *value) return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::UNKNOWN;
}
