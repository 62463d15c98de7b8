/*
 * Holds one process-wide table of layer names, built on first use, which lookups scan by name or
 * index and SetName edits in place. A reference from LayerToName points into that table, so it
 * shows later renames.
 */
#include "engine/core/Layers.h"

#include <array>

namespace {
std::array<std::string, Layers::COUNT> BuiltInNames() {
  std::array<std::string, Layers::COUNT> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

std::array<std::string, Layers::COUNT>& Names() {
  static std::array<std::string, Layers::COUNT> names = BuiltInNames();
  return names;
}
}  // namespace

namespace Layers {

int NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings: with the built-in names, an empty name would otherwise
  // match layer 3.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < COUNT; ++i) {
    if (n[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= COUNT) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

void SetName(int layer, std::string name) {
  if (layer >= 0 && layer < COUNT) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void ResetNames() { Names() = BuiltInNames(); }

}  // namespace Layers
