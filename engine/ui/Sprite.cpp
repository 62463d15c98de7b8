#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

void Sprite::OnLoaded() {
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    Log::Error("sprite " + AssetPath() + ": size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1..4096; using 64x64");
    width = height = 64;
  }
  if (pixelsPerUnit <= 0.0f) pixelsPerUnit = 1.0f;
}
