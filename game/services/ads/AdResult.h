#pragma once
// How a toolkit ad ended, and the callback that hears it.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/data/FieldTraits.h"

namespace Toolkit {

enum class AdResult : int32_t { Finished = 0, Skipped = 1, Failed = 2 };

using AdCallback = std::function<void(AdResult)>;

}  // namespace Toolkit

template <>
struct EnumTraits<Toolkit::AdResult> {
  static constexpr std::array<std::pair<Toolkit::AdResult, std::string_view>, 3> entries{{
      {Toolkit::AdResult::Finished, "Finished"},
      {Toolkit::AdResult::Skipped, "Skipped"},
      {Toolkit::AdResult::Failed, "Failed"},
  }};
};
