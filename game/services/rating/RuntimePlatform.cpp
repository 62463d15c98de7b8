/*
 * Picks the platform by preprocessor branches and maps its value to the designer name, or to an
 * empty name if the table lacks it.
 */
#include "game/services/rating/RuntimePlatform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Toolkit {

// TARGET_OS_IPHONE comes from TargetConditionals.h; undefined, it would count as 0 and iOS would
// report macOS.
RuntimePlatform CurrentRuntimePlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::PLATFORM_ANDROID;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::PLATFORM_IOS;
#elif defined(__APPLE__)
  return RuntimePlatform::PLATFORM_MACOS;
#elif defined(_WIN32)
  return RuntimePlatform::PLATFORM_WINDOWS;
#else
  return RuntimePlatform::PLATFORM_LINUX;
#endif
}

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  for (const auto& [value, name] : EnumTraits<RuntimePlatform>::entries) {
    if (value == platform) return name;
  }
  return "";
}

}  // namespace Toolkit
