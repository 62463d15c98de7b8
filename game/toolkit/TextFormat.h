#pragma once
// Composite formatting of designer texts: "{0}", "{1,6}" (right-aligned in 6), "{0,-6}"
// (left-aligned), "{0:F0}" (fixed decimals), "{0:D3}" (zero-padded whole number),
// "{0:N0}" (thousands separators), "{0:hh\:mm\:ss}" for durations, "{{" and "}}" for braces.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Toolkit {

// A length of time, formatted with "d", "hh", "mm", "ss" components.
struct FormatDuration {
  double seconds = 0.0;
};

using FormatArg = std::variant<int64_t, double, std::string, FormatDuration>;

class TextFormat {
 public:
  // Fills `out` and answers true when every placeholder fits the arguments; on a malformed
  // text or a placeholder beyond the arguments answers false and leaves `out` unspecified.
  [[nodiscard]] static bool Format(std::string_view pattern, std::span<const FormatArg> args, std::string& out);
  [[nodiscard]] static bool Format(std::string_view pattern, const std::vector<FormatArg>& args, std::string& out) {
    return Format(pattern, std::span<const FormatArg>(args), out);
  }
};

}  // namespace Toolkit
