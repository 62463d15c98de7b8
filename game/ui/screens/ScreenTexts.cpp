/*
 * Fetches the text for a key from the localisation manager, taking the formatting path only when
 * there are arguments to insert.
 */
#include "game/ui/screens/ScreenTexts.h"

#include "game/toolkit/LocalizationManager.h"

namespace ScreenTexts {

std::string Localize(const std::string& key, const std::vector<Toolkit::FormatArg>& args) {
  const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
  if (!loc) return key;
  return args.empty() ? loc->Localize(key) : loc->LocalizeFormat(key, args);
}

}  // namespace ScreenTexts
