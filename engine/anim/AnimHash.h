#pragma once
// Stable 32-bit id of a name (FNV-1a): the same on every run and platform, so ids of
// parameters, states and properties can be computed once and kept in designer data.
#include <cstdint>
#include <string_view>

constexpr int32_t AnimHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}
