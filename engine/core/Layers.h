#pragma once
// The 32 node layers and their names. Designer data names layers; code uses indices.
#include <string>
#include <string_view>

namespace Layers {

inline constexpr int COUNT = 32;

// The index of a named layer, or -1.
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);
void SetName(int layer, std::string name);
// Back to the built-in names ("Default" at 0, "Ignore Raycast" at 2, "UI" at 5).
void ResetNames();

}  // namespace Layers
