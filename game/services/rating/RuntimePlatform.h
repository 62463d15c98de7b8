#pragma once
// The platform the game was built for, as designer data names it ("Android", "iOS").
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldTraits.h"

namespace Toolkit {

enum class RuntimePlatform { PLATFORM_ANDROID, PLATFORM_IOS, PLATFORM_WINDOWS, PLATFORM_MACOS, PLATFORM_LINUX };

// Decided when the game is built.
RuntimePlatform CurrentRuntimePlatform();
std::string_view RuntimePlatformName(RuntimePlatform platform);

}  // namespace Toolkit

template <>
struct EnumTraits<Toolkit::RuntimePlatform> {
  static constexpr std::array<std::pair<Toolkit::RuntimePlatform, std::string_view>, 5> entries{{
      {Toolkit::RuntimePlatform::PLATFORM_ANDROID, "Android"},
      {Toolkit::RuntimePlatform::PLATFORM_IOS, "iOS"},
      {Toolkit::RuntimePlatform::PLATFORM_WINDOWS, "Windows"},
      {Toolkit::RuntimePlatform::PLATFORM_MACOS, "macOS"},
      {Toolkit::RuntimePlatform::PLATFORM_LINUX, "Linux"},
  }};
};
