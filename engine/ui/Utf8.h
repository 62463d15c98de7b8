#pragma once
// UTF-8 decoding for labels. Malformed bytes decode to U+FFFD, one per byte, so that a
// broken string still shows where it breaks.
#include <cstddef>
#include <string_view>

namespace Utf8 {
inline constexpr char32_t REPLACEMENT = 0xFFFD;
// Decodes the code point at `pos` and moves `pos` past it. [Limit: pos < text.size()]
char32_t Next(std::string_view text, std::size_t& pos);
}  // namespace Utf8
