#pragma once
// Bit masks of node layers for queries and the collision matrix: bit L stands for layer L.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace LayerMask {

inline constexpr uint32_t ALL = 0xFFFFFFFFu;
inline constexpr uint32_t NONE = 0u;

// The layer's bit; 0 for a layer out of range.
constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
// Mask of the named layers; unknown names add nothing (and are logged as a warning).
uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
// Index of a named layer, or -1 (same as Layers::NameToLayer).
int NameToLayer(std::string_view name);

}  // namespace LayerMask
