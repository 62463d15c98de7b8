/*
 * Resolves font names to loaded fonts it owns, reading each file at most once and falling back to
 * the default font.
 */
#include "engine/ui/FontLibrary.h"

#include <cstdlib>

#include "engine/core/Log.h"

FontLibrary::FontLibrary(std::string fontsDir) : dir_(std::move(fontsDir)) {}

std::string FontLibrary::DefaultFontsDir() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("GALE_ASSETS"); env && *env) return std::string(env) + "/fonts";
  return std::string(GALE_UI_ASSETS_DIR) + "/fonts";
}

Font* FontLibrary::LoadOnce(std::string_view name) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  std::string error;
  auto font = Font::Load(dir_ + "/" + std::string(name) + ".ttf", error);
  if (!font) Log::Error("font {}: {}", name, error);
  // A failed load is stored as null, so later requests neither touch the disk nor log again.
  return fonts_.emplace(std::string(name), std::move(font)).first->second.get();
}

Font* FontLibrary::Get(std::string_view name) {
  if (!name.empty() && name != DEFAULT_FONT) {
    // A null result, fresh or remembered, falls through to the default font.
    if (Font* f = LoadOnce(name)) return f;
  }
  return LoadOnce(DEFAULT_FONT);
}
