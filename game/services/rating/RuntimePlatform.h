#pragma once
// The platform the game was built for, as designer data names it ("Android", "IPhonePlayer").
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldTraits.h"

namespace Toolkit {

enum class RuntimePlatform { ANDROID_PLAYER, IPHONE_PLAYER, WINDOWS_PLAYER, OSX_PLAYER, LINUX_PLAYER };

// Decided when the game is built.
RuntimePlatform CurrentRuntimePlatform();
std::string_view RuntimePlatformName(RuntimePlatform platform);

}  // namespace Toolkit

template <>
struct EnumTraits<Toolkit::RuntimePlatform> {
  static constexpr std::array<std::pair<Toolkit::RuntimePlatform, std::string_view>, 5> entries{{
      {Toolkit::RuntimePlatform::ANDROID_PLAYER, "Android"},
      {Toolkit::RuntimePlatform::IPHONE_PLAYER, "IPhonePlayer"},
      {Toolkit::RuntimePlatform::WINDOWS_PLAYER, "WindowsPlayer"},
      {Toolkit::RuntimePlatform::OSX_PLAYER, "OSXPlayer"},
      {Toolkit::RuntimePlatform::LINUX_PLAYER, "LinuxPlayer"},
  }};
};
