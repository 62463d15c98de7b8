/*
 * Keeps one process-wide list of layer names, in which a name's index is its rank.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace {
std::vector<std::string> DefaultNames() { return {"Background", "Default", "Foreground", "Overlay"}; }
std::vector<std::string>& List() {
  static std::vector<std::string> names = DefaultNames();
  return names;
}
}  // namespace

int SortingLayers::Rank(std::string_view name) {
  const auto& v = List();
  auto it = std::find(v.begin(), v.end(), name);
  // With the built-in list, "Default" gives 1 and "Overlay" 3.
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void SortingLayers::SetNames(std::vector<std::string> names) {
  // A list without "Default" gets it in front, as rank 0, which moves the other names up by one.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::Reset() { List() = DefaultNames(); }
