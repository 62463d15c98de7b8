#pragma once
// The fonts labels name, loaded once from <fontsDir>/<name>.ttf. A font that cannot be
// loaded is reported once ("font NAME: reason") and its labels fall back to the default
// font, or draw nothing when that is missing too; their text is kept either way.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"

class FontLibrary {
 public:
  static constexpr std::string_view DEFAULT_FONT = "DejaVuSans";

  explicit FontLibrary(std::string fontsDir);
  // The font of that name, the default font for an empty name, or null.
  Font* Get(std::string_view name);
  const std::string& FontsDir() const { return dir_; }

  // assets/fonts of the shipped designer data (GALE_ASSETS, else the source tree's).
  static std::string DefaultFontsDir();

 private:
  Font* LoadOnce(std::string_view name);

  std::string dir_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;  // null: failed before
};
