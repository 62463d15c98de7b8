#pragma once
// Named sorting layers in draw order. Transparent renderers draw by layer, then by
// sorting order inside the layer, then back to front. Built-in list: "Background",
// "Default", "Foreground", "Overlay".
#include <string>
#include <string_view>
#include <vector>

namespace SortingLayers {

// Rank of a layer name in draw order, or -1 when there is no such layer.
int Rank(std::string_view name);
void SetNames(std::vector<std::string> names);  // must contain "Default"
const std::vector<std::string>& Names();
void Reset();

}  // namespace SortingLayers
