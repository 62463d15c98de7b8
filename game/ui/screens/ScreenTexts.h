#pragma once
// The screens' texts: a key of the current locale, formatted. Without a localisation
// manager the key itself shows, so a scene without one still reads.
#include <string>
#include <vector>

#include "game/toolkit/TextFormat.h"

namespace ScreenTexts {
std::string Localize(const std::string& key, const std::vector<Toolkit::FormatArg>& args = {});
}  // namespace ScreenTexts
