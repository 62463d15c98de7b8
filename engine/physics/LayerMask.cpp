/*
 * Builds layer masks from names, leaving the lookup to Layers.
 */
#include "engine/physics/LayerMask.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace LayerMask {

uint32_t GetMask(std::initializer_list<std::string_view> layerNames) {
  uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer named \"{}\"", name);
      continue;
    }
    // Layers 2 and 5 give 4 | 32 = 36; an empty list gives 0.
    mask |= Bit(layer);
  }
  return mask;
}

int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

}  // namespace LayerMask
