#include "game/services/rating/RuntimePlatform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Toolkit {

RuntimePlatform CurrentRuntimePlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::ANDROID_PLAYER;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::IPHONE_PLAYER;
#elif defined(__APPLE__)
  return RuntimePlatform::OSX_PLAYER;
#elif defined(_WIN32)
  return RuntimePlatform::WINDOWS_PLAYER;
#else
  return RuntimePlatform::LINUX_PLAYER;
#endif
}

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  for (const auto& [value, name] : EnumTraits<RuntimePlatform>::entries) {
    if (value == platform) return name;
  }
  return "";
}

}  // namespace Toolkit
